// Our decoding of a subtitle set against Debian's ffmpeg decoding the same
// files: the subpictures' times and, drawn over black, their pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "filter/caprel/caprel.h"
#include "filter/caprel/tests/vobsub_writer.h"

namespace {

namespace fs = std::filesystem;
using caprel::fixture::Subpicture;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kFrameMs = 40;  // 25 frames a second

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

std::vector<std::string> Text(int width, int height) {
  std::vector<std::string> rows;
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) row += static_cast<char>('0' + (x / 3 + y / 2 + (x * y) % 5) % 4);
    rows.push_back(row);
  }
  return rows;
}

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

int Shell(const std::string& command) { return std::system(command.c_str()); }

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
    dir_ = fs::temp_directory_path() /
           (std::string("caprel_ffmpeg_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    caprel::fixture::WriteVobSub(Sample(), dir_ / "set");
    idx_ = (dir_ / "set.idx").string();
    ASSERT_TRUE(file_.Open(CString{(dir_ / "set").wstring()}, true));
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  fs::path dir_;
  std::string idx_;
  CCaprelFile file_{0, nullptr};
};

TEST_F(FfmpegCrossCheck, SubpictureTimesMatch) {
  auto d = Sample();
  for (std::size_t l = 0; l < d.languages.size(); ++l) {
    fs::path out = dir_ / "times.csv";
    ASSERT_EQ(Shell("ffprobe -v error -select_streams s:" + std::to_string(l) +
                  " -show_entries subtitle=pts,end_display_time -of csv=p=0 '" + idx_ + "' >'" + out.string() + "'"),
              0);
    std::stringstream ffmpeg(Slurp(out));
    file_.CurrentLanguage = d.languages[l].index;
    std::string line;
    int index = 0;
    while (std::getline(ffmpeg, line)) {
      long long ptsUs = 0;
      int endMs = 0;
      ASSERT_EQ(std::sscanf(line.c_str(), "%lld,%d", &ptsUs, &endMs), 2) << line;
      int startMs = -1;
      ASSERT_EQ(file_.GetFrameIdxByTimeStamp(static_cast<int>(ptsUs / 1000), &startMs), index);
      EXPECT_EQ(startMs, ptsUs / 1000);
      ASSERT_TRUE(file_.GetFrame(index));
      EXPECT_EQ(file_.DisplayDurationMs, endMs) << d.languages[l].id << " " << index;
      ++index;
    }
    EXPECT_EQ(index, static_cast<int>(d.languages[l].subpictures.size()));
  }
}

// One frame in the middle of each subpicture's display, blended over black.
TEST_F(FfmpegCrossCheck, SubpicturePixelsMatch) {
  auto d = Sample();
  for (std::size_t l = 0; l < d.languages.size(); ++l) {
    const auto& subpictures = d.languages[l].subpictures;
    std::vector<int> frames;
    std::string select;
    for (const auto& sp : subpictures) {
      int middle = sp.startMs + *sp.stopDelay * 1024 / 90 / 2;
      frames.push_back(middle / kFrameMs);
      if (!select.empty()) select += '+';
      select += "eq(n\\," + std::to_string(frames.back()) + ")";
    }
    fs::path out = dir_ / "frames.bgra";
    ASSERT_EQ(Shell("ffmpeg -v error -y -f lavfi -i color=c=black:s=" + std::to_string(kWidth) + "x" +
                  std::to_string(kHeight) + ":r=25:d=6 -i '" + idx_ + "' -filter_complex \"[0][1:s:" +
                  std::to_string(l) + "]overlay=format=rgb,select='" + select +
                  "',format=bgra\" -fps_mode passthrough -f rawvideo '" + out.string() + "'"),
              0);
    std::string theirs = Slurp(out);
    const std::size_t frameBytes = std::size_t{kWidth} * kHeight * 4;
    ASSERT_EQ(theirs.size(), frameBytes * frames.size());

    file_.CurrentLanguage = d.languages[l].index;
    for (std::size_t f = 0; f < frames.size(); ++f) {
      int start = 0;
      int index = file_.GetFrameIdxByTimeStamp(frames[f] * kFrameMs, &start);
      ASSERT_EQ(index, static_cast<int>(f));
      ASSERT_TRUE(file_.GetFrame(index));
      CRect rect;
      file_.GetDestrect(rect, kWidth, kHeight);
      MyFilterData mfd;
      caprelInitMFD(&mfd, true);
      mfd.file = &file_;
      ASSERT_TRUE(caprelFetch(&mfd, rect, index));
      std::vector<std::uint8_t> ours(frameBytes, 0);
      int rowLength = rect.right - rect.left;
      for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
          const std::uint8_t* s = mfd.picture + (static_cast<std::size_t>(y - rect.top) * rowLength + (x - rect.left)) * 4;
          std::uint8_t* o = ours.data() + (static_cast<std::size_t>(y) * kWidth + x) * 4;
          for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>((s[c] * s[3] + 127) / 255);
        }
      }
      mfd.file = nullptr;
      caprelDeInitMFD(&mfd);

      int mismatches = 0;
      const auto* frame = reinterpret_cast<const std::uint8_t*>(theirs.data()) + f * frameBytes;
      for (std::size_t p = 0; p < frameBytes; p += 4) {
        for (int c = 0; c < 3; ++c) {
          if (std::abs(frame[p + c] - ours[p + c]) > 2 && mismatches++ < 5) {
            ADD_FAILURE() << d.languages[l].id << " subpicture " << f << " at (" << p / 4 % kWidth << ", "
                          << p / 4 / kWidth << ") channel " << c << ": ffmpeg " << int{frame[p + c]} << ", ours "
                          << int{ours[p + c]};
          }
        }
      }
      EXPECT_EQ(mismatches, 0) << d.languages[l].id << " subpicture " << f;
    }
  }
}

}  // namespace
