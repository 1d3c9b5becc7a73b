// Our decoding of a subtitle set against Debian's ffmpeg decoding the same
// files: the subpictures' times and, drawn over black, their pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "filter/caprel/caprel.h"
#include "filter/caprel/tests/test_folder.h"
#include "filter/caprel/tests/vobsub_writer.h"

namespace {

namespace fs = std::filesystem;
using caprel::fixture::Subpicture;

// Handed to ffmpeg as the size of its black background and to GetDestrect() as the target size, so
// both sides draw at the same scale.
constexpr int kWidth = 320;
constexpr int kHeight = 240;
// Has to agree with the r=25 in the ffmpeg command below, or the two decoders would be asked about
// different moments.
constexpr int kFrameMs = 40;  // 25 frames a second

// Pixel values 0 to 3 take palette entries 0, 1, 4 and 6 with contrast 0, 15, 8 and 15, so a
// picture can mix invisible, solid and half-covered pixels.
Subpicture Picture(int startMs, int x, int y, int stopDelay, std::vector<std::string> rows) {
  Subpicture sp;
  sp.startMs = startMs;
  sp.x = x;
  sp.y = y;
  sp.stopDelay = stopDelay;
  sp.rows = std::move(rows);
  sp.colour = {0, 1, 4, 6};
  sp.contrast = {0, 15, 8, 15};
  return sp;
}

// Each character is a pixel value from '0' to '3'. The sum varies along both axes, so runs stay
// short and neighbouring rows differ: x = 7, y = 3 gives 2 + 1 + 21 % 5 = 4, and 4 % 4 makes '0'.
std::vector<std::string> Text(int width, int height) {
  std::vector<std::string> rows;
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) row += static_cast<char>('0' + (x / 3 + y / 2 + (x * y) % 5) % 4);
    rows.push_back(row);
  }
  return rows;
}

// All rectangles fit in 320x240, and within a language each subpicture ends before the next
// starts. The last one stops at 4400 + 512 = 4912 ms, inside the six seconds of video that the
// pixel test generates.
caprel::fixture::VobSub Sample() {
  caprel::fixture::VobSub d;
  d.width = kWidth;
  d.height = kHeight;
  d.maxPayload = 500;
  d.languages = {
      {"en", 0,
       {Picture(400, 40, 180, 88, Text(120, 30)), Picture(2000, 10, 10, 176, Text(300, 17)),
        Picture(4400, 200, 100, 45, Text(9, 64))}},
      {"fr", 1, {Picture(1000, 70, 150, 140, Text(170, 41))}},
  };
  return d;
}

// Replaces the whole line that starts with `key` in an index text.
std::string ReplaceLine(std::string idx, const std::string& key, const std::string& line) {
  // The leading newline ties the match to the start of a line, which also means the very first
  // line of the text cannot be replaced. Only the first hit changes, and its closing newline
  // stays.
  auto at = idx.find("\n" + key);
  // Failing loudly matters here: an unedited index would let a set pass without testing its odd
  // line.
  if (at == std::string::npos) throw std::invalid_argument("no line " + key);
  auto end = idx.find('\n', at + 1);
  return idx.replace(at + 1, end - at - 1, line);
}

// The sets both decoders read: the plain one, one with a delay line that moves every later
// subpicture (the other language's too), one with start delays, and one with the lines
// that ffmpeg reads leniently (a palette entry with a bad digit, the last one the pixels
// use: ffmpeg loses the entries after it, we keep them; a fade line with one number, a
// word for the opacity, a language without its index).
struct Set {
  const char* name;
  caprel::fixture::VobSub description;
  // Null leaves the index text as the writer made it.
  std::string (*edit)(std::string idx);
};

std::vector<Set> Sets() {
  std::vector<Set> sets;
  sets.push_back({"plain", Sample(), nullptr});
  Set delay{"delay line", Sample(), nullptr};
  delay.description.languages[0].subpictures[1].delayLineMs = -600;
  sets.push_back(delay);
  Set startDelay{"start delay", Sample(), nullptr};
  startDelay.description.languages[0].subpictures[1].startDelay = 45;  // 512 ms
  startDelay.description.languages[1].subpictures[0].startDelay = 20;
  sets.push_back(startDelay);
  // The bad palette entry is number 6. Its leading digits still give 00f0f0, and Picture() uses no
  // later entry, so the one on which the decoders disagree never reaches a pixel.
  sets.push_back({"lenient lines", Sample(), [](std::string idx) {
                    idx = ReplaceLine(idx, "palette:", "palette: 000000, ffffff, 808080, 202020, ff0000, 00ff00, f0f0zz, 123456");
                    idx = ReplaceLine(idx, "fadein/out:", "fadein/out: 50");
                    idx = ReplaceLine(idx, "alpha:", "alpha: full");
                    return ReplaceLine(idx, "id: en", "id: en");
                  }});
  return sets;
}

// Delays count units of 1024 ticks of a 90 kHz clock, and the division drops the fraction: 20
// gives 20480 / 90 = 227 ms.
int StartDelayMs(const Subpicture& sp) { return sp.startDelay * 1024 / 90; }
// Needs a stop delay to be present; Picture() sets one each time.
int StopDelayMs(const Subpicture& sp) { return *sp.stopDelay * 1024 / 90; }

int Shell(const std::string& command) { return std::system(command.c_str()); }

// A file that cannot be opened yields an empty string, which the tests notice as a wrong
// subpicture count or frame size.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class FfmpegCrossCheck : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef _WIN32
    GTEST_SKIP() << "the cross-check runs in the native build";
#endif
    if (Shell("ffmpeg -version >/dev/null 2>&1") != 0 || Shell("ffprobe -version >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "ffmpeg is not installed";
    }
    dir_ = caprel::fixture::FreshTestFolder("caprel_ffmpeg_");
  }
  void TearDown() override {
    // dir_ is still empty when SetUp() skipped, and TearDown() runs even then.
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Writes the set and opens it as file_.
  void Open(const Set& set) {
    auto files = caprel::fixture::BuildVobSub(set.description);
    // The edit works on the finished text, so the subpicture data and the positions pointing into
    // it stay as built.
    if (set.edit) files.idx = set.edit(files.idx);
    caprel::fixture::WriteFiles(files, dir_ / "set");
    idx_ = (dir_ / "set.idx").string();
    file_ = std::make_unique<CCaprelFile>(0, nullptr);
    // A failed ASSERT only leaves this helper, which is why the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(file_->Open(CString{(dir_ / "set").wstring()}, true)) << set.name;
  }

  fs::path dir_;
  std::string idx_;
  std::unique_ptr<CCaprelFile> file_;
};

// ffmpeg's subtitle shows from pts + start_display_time to pts + end_display_time.
TEST_F(FfmpegCrossCheck, SubpictureTimesMatch) {
  for (const Set& set : Sets()) {
    ASSERT_NO_FATAL_FAILURE(Open(set));
    const auto& d = set.description;
    for (std::size_t l = 0; l < d.languages.size(); ++l) {
      fs::path out = dir_ / "times.csv";
      // ffprobe picks a stream by its place among the subtitle streams, l, whereas our side is
      // told the language's own index.
      ASSERT_EQ(Shell("ffprobe -v error -select_streams s:" + std::to_string(l) +
                    " -show_entries subtitle=pts,start_display_time,end_display_time -of csv=p=0 '" + idx_ +
                    "' >'" + out.string() + "'"),
                0);
      std::stringstream ffmpeg(Slurp(out));
      file_->CurrentLanguage = d.languages[l].index;
      const std::string what = std::string(set.name) + " " + d.languages[l].id;
      std::string line;
      int index = 0;
      while (std::getline(ffmpeg, line)) {
        long long ptsUs = 0;
        int startDisplayMs = 0, endDisplayMs = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%lld,%d,%d", &ptsUs, &startDisplayMs, &endDisplayMs), 3) << line;
        // pts is in microseconds, the display times in milliseconds: 2000000,512,2002 means shown
        // at 2512 ms for 1490 ms.
        const int shownMs = static_cast<int>(ptsUs / 1000) + startDisplayMs;
        int startMs = -1;
        ASSERT_EQ(file_->GetFrameIdxByTimeStamp(shownMs, &startMs), index) << what;
        EXPECT_EQ(startMs, shownMs) << what << " " << index;
        // Asking one millisecond earlier must not find this subpicture, which pins its start to
        // the exact millisecond.
        EXPECT_NE(file_->GetFrameIdxByTimeStamp(shownMs - 1, &startMs), index) << what << " " << index;
        ASSERT_TRUE(file_->GetFrame(index));
        // Read only after GetFrame(), which has to load this subpicture first.
        EXPECT_EQ(file_->DisplayDurationMs, endDisplayMs - startDisplayMs) << what << " " << index;
        ++index;
      }
      // Catches subpictures that ffprobe left out, including an empty listing, for which the loop
      // checks nothing.
      EXPECT_EQ(index, static_cast<int>(d.languages[l].subpictures.size())) << what;
    }
  }
}

// One frame in the middle of each subpicture's display, blended over black.
TEST_F(FfmpegCrossCheck, SubpicturePixelsMatch) {
  for (const Set& set : Sets()) {
    ASSERT_NO_FATAL_FAILURE(Open(set));
    const auto& d = set.description;
    for (std::size_t l = 0; l < d.languages.size(); ++l) {
      const auto& subpictures = d.languages[l].subpictures;
      const std::string what = std::string(set.name) + " " + d.languages[l].id;
      std::vector<int> frames;
      std::string select;
      for (const auto& sp : subpictures) {
        // The middle stays clear of both edges, so rounding down to a whole frame cannot leave the
        // display time: 400 + 1001 / 2 = 900 ms becomes frame 22, at 880 ms.
        int middle = sp.startMs + (StartDelayMs(sp) + StopDelayMs(sp)) / 2;
        frames.push_back(middle / kFrameMs);
        if (!select.empty()) select += '+';
        // The comma needs its backslash because a bare one ends a filter in ffmpeg's graph syntax.
        // Adding the eq() terms acts as "or".
        select += "eq(n\\," + std::to_string(frames.back()) + ")";
      }
      fs::path out = dir_ / "frames.bgra";
      // Blending in RGB avoids the colour loss of subsampled chroma, and passthrough keeps ffmpeg
      // from filling the gaps between selected frames with repeats.
      ASSERT_EQ(Shell("ffmpeg -v error -y -f lavfi -i color=c=black:s=" + std::to_string(kWidth) + "x" +
                    std::to_string(kHeight) + ":r=25:d=6 -i '" + idx_ + "' -filter_complex \"[0][1:s:" +
                    std::to_string(l) + "]overlay=format=rgb,select='" + select +
                    "',format=bgra\" -fps_mode passthrough -f rawvideo '" + out.string() + "'"),
                0);
      std::string theirs = Slurp(out);
      const std::size_t frameBytes = std::size_t{kWidth} * kHeight * 4;
      // One frame per subpicture, 320 * 240 * 4 = 307200 bytes each; the comparison below indexes
      // into this buffer relying on that.
      ASSERT_EQ(theirs.size(), frameBytes * frames.size()) << what;

      file_->CurrentLanguage = d.languages[l].index;
      for (std::size_t f = 0; f < frames.size(); ++f) {
        int start = 0;
        // Uses the time of the frame ffmpeg drew, not the unrounded middle.
        int index = file_->GetFrameIdxByTimeStamp(frames[f] * kFrameMs, &start);
        ASSERT_EQ(index, static_cast<int>(f)) << what;
        ASSERT_TRUE(file_->GetFrame(index));
        CRect rect;
        file_->GetDestrect(rect, kWidth, kHeight);
        MyFilterData mfd;
        caprelInitMFD(&mfd, true);
        mfd.file = file_.get();
        ASSERT_TRUE(caprelFetch(&mfd, rect, index));
        std::vector<std::uint8_t> ours(frameBytes, 0);
        int rowLength = rect.right - rect.left;
        for (int y = rect.top; y < rect.bottom; ++y) {
          for (int x = rect.left; x < rect.right; ++x) {
            // The fetched picture is packed at the width of rect with four bytes a pixel, while
            // ours is a full frame. Nothing is clipped, so rect must lie inside the frame.
            const std::uint8_t* s =
                mfd.picture + (static_cast<std::size_t>(y - rect.top) * rowLength + (x - rect.left)) * 4;
            std::uint8_t* o = ours.data() + (static_cast<std::size_t>(y) * kWidth + x) * 4;
            // Over black only the colour times its alpha remains, rounded to nearest: 240 at alpha
            // 136 gives (32640 + 127) / 255 = 128.
            for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>((s[c] * s[3] + 127) / 255);
          }
        }
        // The object belongs to file_, so mfd lets go of it before being torn down.
        mfd.file = nullptr;
        caprelDeInitMFD(&mfd);

        int mismatches = 0;
        const auto* frame = reinterpret_cast<const std::uint8_t*>(theirs.data()) + f * frameBytes;
        for (std::size_t p = 0; p < frameBytes; p += 4) {
          for (int c = 0; c < 3; ++c) {
            // A difference of up to 2 passes as rounding. All larger ones are counted, but only
            // the first five are printed; byte 2564 is pixel 641, reported as (1, 2).
            if (std::abs(frame[p + c] - ours[p + c]) > 2 && mismatches++ < 5) {
              ADD_FAILURE() << what << " subpicture " << f << " at (" << p / 4 % kWidth << ", " << p / 4 / kWidth
                            << ") channel " << c << ": ffmpeg " << int{frame[p + c]} << ", ours "
                            << int{ours[p + c]};
            }
          }
        }
        EXPECT_EQ(mismatches, 0) << what << " subpicture " << f;
      }
    }
  }
}

}  // namespace
