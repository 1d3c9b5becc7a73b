/*
 * Exercises subtitle sets end to end: a set built in memory is written as an .idx and .sub pair to
 * a fresh folder, opened through CCaprelFile, searched by time, loaded, placed and rendered by
 * caprelFetch. CaprelFileTest owns the folder; FetchTest adds the instance data that holds the
 * file and the rendered picture. The usual order is Open, GetFrame, GetDestrect, caprelFetch, and
 * the last draws only the subpicture loaded before it. On Windows, CaprelDialogTest also drives
 * the real configuration dialog from a timer, with its script kept in globals.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "filter/caprel/caprel.h"
#include "filter/caprel/config_dialog.h"
#include "filter/caprel/interface_texts.h"
#include "filter/caprel/system_locale.h"
#include "filter/caprel/tests/test_folder.h"
#include "filter/caprel/tests/vobsub_writer.h"

#ifdef _WIN32
#include <windows.h>

#include <dlgs.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>
#endif

namespace {

namespace fs = std::filesystem;
using caprel::fixture::Subpicture;
using caprel::fixture::VobSub;

// Each character of a row is a pixel value from 0 to 3 that picks one entry of colour, a palette
// index, and one of contrast. With these arrays '2' means palette colour 4 at contrast 8, and '0'
// is fully transparent.
Subpicture Picture(int startMs, int x, int y, std::vector<std::string> rows) {
  Subpicture sp;
  sp.startMs = startMs;
  sp.x = x;
  sp.y = y;
  sp.rows = std::move(rows);
  sp.colour = {0, 1, 4, 6};
  sp.contrast = {0, 15, 8, 4};
  return sp;
}

// Two languages, fades, a negative time offset, an origin; English has a unit
// without a stop and one reaching past the right edge of the 720-wide picture.
VobSub Sample() {
  VobSub d;
  d.alphaPercent = 80;
  d.fadeInMs = 50;
  d.fadeOutMs = 120;
  d.timeOffsetMs = -300;
  d.orgX = 10;
  d.orgY = 20;
  // German, not the first language, so a test can tell that Open took the value from the index.
  d.langIdx = 1;
  Subpicture noStop = Picture(3000, 300, 100, {"1111", "2222"});
  noStop.stopDelay = std::nullopt;
  d.languages = {
      {"en", 0,
       {Picture(1000, 100, 400, {"01230123", "33332222", "11110000", "22221111"}), noStop,
        Picture(6000, 700, 500, {std::string(40, '1'), std::string(40, '2')})}},
      {"de", 1, {Picture(2000, 50, 60, {"3333", "3333"})}},
  };
  return d;
}

class CaprelFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = caprel::fixture::FreshTestFolder("caprel_");
    base_ = dir_ / "film";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes the set and opens it; the file's current language is English.
  bool OpenSample(CCaprelFile& file, const VobSub& d = Sample()) {
    // Writing first replaces a set already at base_, so a test can call this again with another
    // VobSub. The language is set even when Open fails; callers check the returned flag.
    caprel::fixture::WriteVobSub(d, base_);
    bool ok = file.Open(CString{base_.wstring()}, true);
    file.CurrentLanguage = 0;
    return ok;
  }
  // += appends the extension to a copy of the path; / would put a separator before it.
  fs::path With(const char* ext) const { return fs::path(base_) += ext; }

  fs::path dir_;
  fs::path base_;
};

TEST_F(CaprelFileTest, OpensByTheIndexPathOrTheTitleAndTakesItsValues) {
  caprel::fixture::WriteVobSub(Sample(), base_);
  fs::path capitals = dir_ / "SHOW";
  caprel::fixture::WriteVobSub(Sample(), capitals);
  // Only the index is renamed, so the third case needs the upper-case extension taken off the
  // title and the .sub still found beside it.
  fs::rename(fs::path(capitals) += ".idx", fs::path(capitals) += ".IDX");
  struct Case {
    fs::path given, title;
  } cases[] = {{base_, base_}, {With(".idx"), base_}, {fs::path(capitals) += ".IDX", capitals}};
  for (const auto& [given, title] : cases) {
    CCaprelFile file(0, nullptr);
    ASSERT_TRUE(file.Open(CString{given.wstring()}, true)) << given;
    EXPECT_EQ(file.GetTitle().text, title.wstring());
    EXPECT_EQ(file.TimeOffsetMs, -300);
    EXPECT_EQ(file.BaseOpacity, 80);
    EXPECT_EQ(file.FadeInMs, 50);
    EXPECT_EQ(file.FadeOutMs, 120);
    EXPECT_EQ(file.CurrentLanguage, 1);
  }
}

TEST_F(CaprelFileTest, RefusesMissingOrImpossibleSets) {
  caprel::fixture::WriteVobSub(Sample(), base_);
  CCaprelFile file(0, nullptr);
  EXPECT_FALSE(file.Open(CString{(dir_ / "other").wstring()}, true));

  fs::remove(With(".sub"));
  EXPECT_FALSE(file.Open(CString{base_.wstring()}, true));

  // Brings the .sub back, so that only the picture size can be the reason for the next refusal.
  // Subpictures are placed relative to that size, and zero leaves nothing to scale by.
  caprel::fixture::WriteVobSub(Sample(), base_);
  std::ofstream(With(".idx"), std::ios::binary) << "size: 0x0\n";
  EXPECT_FALSE(file.Open(CString{base_.wstring()}, true));
}

TEST_F(CaprelFileTest, ReportsProgressUnlessQuiet) {
  caprel::fixture::WriteVobSub(Sample(), base_);
  // Static so the lambda can use them without a capture; only a lambda that captures nothing
  // converts to a plain function pointer. They outlive the test body, hence the reset before use.
  static int calls;
  static bool finished;
  calls = 0;
  finished = false;
  CCaprelFile file(0, [](CString&, double fraction, bool done) {
    ++calls;
    // Overwritten at each call, so in the end it tells whether the last call, not some earlier
    // one, reported completion.
    finished = done && fraction == 1.0;
    return true;
  });
  ASSERT_TRUE(file.Open(CString{base_.wstring()}, true));
  EXPECT_EQ(calls, 0);
  ASSERT_TRUE(file.Open(CString{base_.wstring()}, false));
  EXPECT_GT(calls, 0);
  EXPECT_TRUE(finished);
}

TEST_F(CaprelFileTest, LanguageInfoGivesNameLettersAndCount) {
  CCaprelFile file(0, nullptr);
  ASSERT_TRUE(OpenSample(file));
  CString name;
  unsigned short extra = 0;
  // The return value is the number of subpictures, or -1 past the last language, where the name is
  // emptied too. The optional third argument receives the two letters with the first in the high
  // byte: 'e' is 0x65 and 'n' 0x6E, giving 0x656E.
  EXPECT_EQ(file.GetLangInfo(0, name, &extra), 3);
  EXPECT_EQ(name.text, caprel::LanguageName(L"en", caprel::UserInterfaceLanguage()));
  EXPECT_EQ(extra, 'e' << 8 | 'n');
  EXPECT_EQ(file.GetLangInfo(1, name, nullptr), 1);
  EXPECT_EQ(name.text, caprel::LanguageName(L"de", caprel::UserInterfaceLanguage()));
  EXPECT_EQ(file.GetLangInfo(2, name, &extra), -1);
  EXPECT_EQ(name.text, L"");
}

// 中文 in GBK bytes: read in the ANSI code page (936 natively), not byte by byte.
TEST_F(CaprelFileTest, AnIdInEightBitBytesIsReadInTheAnsiCodePage) {
#ifdef _WIN32
  // The bytes spell these characters only in code page 936; under another one they decode
  // differently, so the test skips instead of failing.
  if (GetACP() != 936) GTEST_SKIP() << "the ANSI code page here is " << GetACP() << ", not GBK";
#endif
  VobSub d = Sample();
  d.languages[1].id = "\xD6\xD0\xCE\xC4";
  CCaprelFile file(0, nullptr);
  ASSERT_TRUE(OpenSample(file, d));
  CString name;
  EXPECT_EQ(file.GetLangInfo(1, name, nullptr), 1);
  EXPECT_EQ(name.text, L"中文");
}

TEST_F(CaprelFileTest, PositionsPastTheEndOfTheStreamAreDropped) {
  caprel::fixture::WriteVobSub(Sample(), base_);
  // Appended after the last language, the line would count as a second German subpicture. Its
  // position, 0xFFFFFFF0, lies almost 4 GiB in, far past the end of the small .sub, so the count
  // stays 1.
  std::ofstream(With(".idx"), std::ios::app) << "timestamp: 00:00:09:000, filepos: 0fffffff0\n";
  CCaprelFile file(0, nullptr);
  ASSERT_TRUE(file.Open(CString{base_.wstring()}, true));
  CString name;
  EXPECT_EQ(file.GetLangInfo(1, name, nullptr), 1);
}

TEST_F(CaprelFileTest, ATruncatedStreamLosesOnlyTheCutSubpicture) {
  caprel::fixture::WriteVobSub(Sample(), base_);
  fs::resize_file(With(".sub"), fs::file_size(With(".sub")) - 20);  // into the last unit (English 2)
  CCaprelFile file(0, nullptr);
  ASSERT_TRUE(file.Open(CString{base_.wstring()}, true));
  file.CurrentLanguage = 0;
  EXPECT_TRUE(file.GetFrame(0));
  EXPECT_TRUE(file.GetFrame(1));
  EXPECT_FALSE(file.GetFrame(2));
  file.CurrentLanguage = 1;
  EXPECT_TRUE(file.GetFrame(0));
}

TEST_F(CaprelFileTest, FindsTheSubpictureOfAMoment) {
  CCaprelFile file(0, nullptr);
  ASSERT_TRUE(OpenSample(file));
  // An entry is the answer from its start until the next one starts: 2999 still gives 0, 3000
  // gives 1. The last one is returned even at 999999, so the lookup alone doesn't tell whether it
  // is still displayed. Before the first start, and for language 7, which the set doesn't have,
  // the answer is -1.
  struct Case {
    int language, timeMs, index, startMs;
  } cases[] = {
      {0, 0, -1, -1},      {0, 999, -1, -1},    {0, 1000, 0, 1000}, {0, 2999, 0, 1000},
      {0, 3000, 1, 3000},  {0, 5999, 1, 3000},  {0, 6000, 2, 6000}, {0, 999999, 2, 6000},
      {1, 1999, -1, -1},   {1, 2000, 0, 2000},  {1, 9000, 0, 2000}, {7, 5000, -1, -1},
  };
  for (auto c : cases) {
    file.CurrentLanguage = c.language;
    // Preset to the value the table expects when nothing is found, so a failed lookup may leave it
    // alone.
    int start = -1;
    EXPECT_EQ(file.GetFrameIdxByTimeStamp(c.timeMs, &start), c.index) << c.language << " at " << c.timeMs;
    EXPECT_EQ(start, c.startMs) << c.language << " at " << c.timeMs;
  }
}

TEST_F(CaprelFileTest, LoadsSubpicturesWithTheirDisplayDuration) {
  CCaprelFile file(0, nullptr);
  ASSERT_TRUE(OpenSample(file));
  ASSERT_TRUE(file.GetFrame(0));
  EXPECT_EQ(file.DisplayDurationMs, 2002);
  ASSERT_TRUE(file.GetFrame(1));  // no stop command
  EXPECT_EQ(file.DisplayDurationMs, 5000);
  // 3 is one past the last entry, and -1 is what the time lookup returns for no match; GetFrame
  // refuses both.
  EXPECT_FALSE(file.GetFrame(3));
  EXPECT_FALSE(file.GetFrame(-1));
  file.CurrentLanguage = 1;
  EXPECT_TRUE(file.GetFrame(0));
}

// The start command's delay moves the start; the stop command's counts from the timestamp too.
TEST_F(CaprelFileTest, StartDelayMovesTheStartAndShortensTheDisplay) {
  VobSub d = Sample();
  // A delay unit is 1024 ticks of a 90 kHz clock, about 11.38 ms: 45 units are 512 ms, 176 are
  // 2002 and 440 are 5006.
  d.languages[0].subpictures[0].stopDelay = 440;  // 5006 ms: still shown when the next one's time comes
  d.languages[0].subpictures[1].startDelay = 45;  // 512 ms
  d.languages[0].subpictures[1].stopDelay = 176;  // 2002 ms
  CCaprelFile file(0, nullptr);
  ASSERT_TRUE(OpenSample(file, d));
  // The second entry is stamped 3000 but starts at 3000 + 512 = 3512. Until then the first,
  // displayed up to 1000 + 5006 = 6006, remains the answer; from 3512 the newer entry wins
  // although the first hasn't run out.
  struct Case {
    int timeMs, index, startMs;
  } cases[] = {{2999, 0, 1000}, {3000, 0, 1000}, {3511, 0, 1000}, {3512, 1, 3512}, {5999, 1, 3512}, {6000, 2, 6000}};
  for (auto c : cases) {
    int start = -1;
    EXPECT_EQ(file.GetFrameIdxByTimeStamp(c.timeMs, &start), c.index) << c.timeMs;
    EXPECT_EQ(start, c.startMs) << c.timeMs;
  }
  ASSERT_TRUE(file.GetFrame(1));
  EXPECT_EQ(file.DisplayDurationMs, 2002 - 512);
  ASSERT_TRUE(file.GetFrame(0));
  EXPECT_EQ(file.DisplayDurationMs, 5006);
}

// Index lines may name one unit many times; each keeps its own timestamp.
TEST_F(CaprelFileTest, EntriesSharingAUnitShareItsStartDelay) {
  VobSub d = Sample();
  d.languages[0].subpictures = {Picture(1000, 100, 400, {"1111"})};
  d.languages[0].subpictures[0].startDelay = 45;  // 512 ms
  // Built in memory so the index text can be edited before both files are written.
  caprel::fixture::Files files = caprel::fixture::BuildVobSub(d);
  const std::size_t line = files.idx.find("timestamp: 00:00:01:000");
  ASSERT_NE(line, std::string::npos);
  // Copies the whole line, newline included, and keeps its filepos; only the time changes, from
  // 1000 to 1100 ms. The copy goes in front of the original, so the index is out of time order,
  // yet entry 0 below is the earlier one: numbering follows time, not line order.
  std::string again = files.idx.substr(line, files.idx.find('\n', line) + 1 - line);
  again.replace(again.find("01:000"), 6, "01:100");
  files.idx.insert(line, again);
  caprel::fixture::WriteFiles(files, base_);
  CCaprelFile file(0, nullptr);
  ASSERT_TRUE(file.Open(CString{base_.wstring()}, true));
  file.CurrentLanguage = 0;
  // Both entries get the unit's 512 ms: 1000 + 512 = 1512 and 1100 + 512 = 1612.
  struct Case {
    int timeMs, index, startMs;
  } cases[] = {{1511, -1, -1}, {1512, 0, 1512}, {1611, 0, 1512}, {1612, 1, 1612}};
  for (auto c : cases) {
    int start = -1;
    EXPECT_EQ(file.GetFrameIdxByTimeStamp(c.timeMs, &start), c.index) << c.timeMs;
    EXPECT_EQ(start, c.startMs) << c.timeMs;
  }
}

// Entries waiting on their start delay, more than the walk back looks at: the moment
// finds none until the last one starts; one shown before them stays hidden behind them.
TEST_F(CaprelFileTest, ManyWaitingEntriesShowNothingUntilTheLastStarts) {
  VobSub d = Sample();
  Subpicture waiting = Picture(1100, 100, 400, {"1111"});
  waiting.startDelay = 45;  // 512 ms
  d.languages[0].subpictures = {Picture(1000, 100, 400, {"2222"})};
  for (int i = 0; i < 20; ++i) {
    d.languages[0].subpictures.push_back(waiting);
    // Stamped 1100 to 1119 and numbered 1 to 20, these entries start at 1612 to 1631 once the
    // delay is added.
    d.languages[0].subpictures.back().startMs = 1100 + i;
  }
  CCaprelFile file(0, nullptr);
  ASSERT_TRUE(OpenSample(file, d));
  // At 1611, one millisecond before the first of them starts, entry 0 would still run until 1000 +
  // 2002 = 3002, but it isn't returned.
  struct Case {
    int timeMs, index, startMs;
  } cases[] = {{1099, 0, 1000}, {1500, -1, -1}, {1611, -1, -1}, {1631, 20, 1631}, {9000, 20, 1631}};
  for (auto c : cases) {
    int start = -1;
    EXPECT_EQ(file.GetFrameIdxByTimeStamp(c.timeMs, &start), c.index) << c.timeMs;
    EXPECT_EQ(start, c.startMs) << c.timeMs;
  }
}

// Units of 65535 bytes made of 8-byte packets that each could start one: they are not read.
TEST_F(CaprelFileTest, UnitsSpreadOverThousandsOfPacketsAreNotRead) {
  constexpr std::uint8_t kPacket[] = {0x00, 0x00, 0x01, 0xBD, 0x00, 0x0C, 0x81, 0x00, 0x00, 0x20,
                                      0xFF, 0xFF, 0xFF, 0xF0, 0x01, 0xFF, 0x00, 0x00};
  constexpr std::uint8_t kFiller[] = {0x00, 0x00, 0x01, 0xBE, 0x00, 0x02, 0xFF, 0xFF};
  std::string sub;
  // 65535 bytes at 8 a packet take 8192 packets, rounded up. The ten more give each of the ten
  // entries a full run from its own start, so a stream that ends early can't be why the units are
  // refused.
  for (int i = 0; i < 8192 + 10; ++i) {
    sub.append(std::begin(kPacket), std::end(kPacket));
    sub.append(std::begin(kFiller), std::end(kFiller));
  }
  std::string idx = "size: 720x576\nid: en, index: 0\n";
  for (int i = 0; i < 10; ++i) {
    char line[64];
    // A packet and its filler take 18 + 8 = 26 bytes, so entry i points at packet i. All entries
    // share the time 0, which makes the last one, 9, the answer below.
    std::snprintf(line, sizeof line, "timestamp: 00:00:00:000, filepos: %09x\n", i * 26);
    idx += line;
  }
  std::ofstream(With(".idx"), std::ios::binary) << idx;
  std::ofstream(With(".sub"), std::ios::binary) << sub;
  CCaprelFile file(0, nullptr);
  ASSERT_TRUE(file.Open(CString{base_.wstring()}, true));
  int start = -1;
  const int index = file.GetFrameIdxByTimeStamp(0, &start);
  EXPECT_EQ(index, 9) << "its start delay unread, the last entry counts as shown at its time";
  EXPECT_EQ(start, 0);
  EXPECT_FALSE(file.GetFrame(index));
}

TEST_F(CaprelFileTest, PlacementFarOutsideStopsAtTheEndsOfTheRange) {
  // Edges that would leave the range of int stop at its ends. At width 1440, twice the index's
  // 720, the left edge (100 - 2147483648) * 2 is too low, so both sides stop at the lowest int and
  // the rectangle is empty. At 720 the same origin still fits: -2147483548, and 8 more for the
  // right edge.
  struct Case {
    // The lowest int is written as -2147483647 - 1 below, because 2147483648 doesn't fit int and
    // its negation would have a wider type.
    int orgX, orgY, width, height;
    CRect rect;
  } cases[] = {
      {-2147483647 - 1, 0, 1440, 576, {-2147483647 - 1, 400, -2147483647 - 1, 404}},
      {-2147483647 - 1, 0, 720, 576, {-2147483548, 400, -2147483540, 404}},
      {2147483647, 0, 720, 576, {2147483647, 400, 2147483647, 404}},
      {0, -2147483647 - 1, 720, 1152, {100, -2147483647 - 1, 108, -2147483647 - 1}},
  };
  for (const auto& c : cases) {
    VobSub d = Sample();
    d.orgX = c.orgX;
    d.orgY = c.orgY;
    CCaprelFile file(0, nullptr);
    ASSERT_TRUE(OpenSample(file, d));
    ASSERT_TRUE(file.GetFrame(0));
    CRect rect;
    file.GetDestrect(rect, c.width, c.height);
    EXPECT_EQ((std::array{rect.left, rect.top, rect.right, rect.bottom}),
              (std::array{c.rect.left, c.rect.top, c.rect.right, c.rect.bottom}))
        << c.orgX << ", " << c.orgY;
    MyFilterData mfd{};
    caprelInitMFD(&mfd, true);
    mfd.file = &file;
    EXPECT_FALSE(caprelFetch(&mfd, rect, 0));
    // caprelDeInitMFD deletes the file it holds, and this one lives on the stack, so it is taken
    // out first.
    mfd.file = nullptr;
    caprelDeInitMFD(&mfd);
  }
}

TEST_F(CaprelFileTest, DecodesOnceWhileTheSameSubpictureIsAskedFor) {
  CCaprelFile file(0, nullptr);
  ASSERT_TRUE(OpenSample(file));
  ASSERT_TRUE(file.GetFrame(0));
  // Spoil the stream: the kept subpicture stays, any other must be read anew.
  auto size = fs::file_size(With(".sub"));
  // The size had to be read before this line, since opening the stream truncates the file. Zeros
  // of the same length keep the index positions inside the file and spoil only the contents.
  std::ofstream(With(".sub"), std::ios::binary) << std::string(size, '\0');
  EXPECT_TRUE(file.GetFrame(0));
  // Failing to load entry 1 also drops the kept subpicture, so the next call must read entry 0
  // from the zeroed stream and fails too.
  EXPECT_FALSE(file.GetFrame(1));
  EXPECT_FALSE(file.GetFrame(0));
}

TEST_F(CaprelFileTest, PlacesTheSubpictureInThePicture) {
  // The scale percentages change the size only: 200 and 50 turn 8x4 into 16x2 while the corner
  // stays at (110, 420). The picture size then scales everything, corner included: at 1440x288 the
  // left edge is 110 * 2 = 220 and the top 420 / 2 = 210.
  struct Case {
    int scaleX, scaleY, index, width, height;
    CRect rect;
  } cases[] = {
      // Area (100, 400) 8x4 plus origin (10, 20), in the index's own 720x576.
      {100, 100, 0, 720, 576, {110, 420, 118, 424}},
      {100, 100, 0, 1440, 288, {220, 210, 236, 212}},
      {200, 50, 0, 720, 576, {110, 420, 126, 422}},
      {100, 100, 0, 360, 576, {55, 420, 59, 424}},
      // Reaches past the right edge: left as it is, the drawing clips it.
      {100, 100, 2, 720, 576, {710, 520, 750, 522}},
  };
  for (const auto& c : cases) {
    VobSub d = Sample();
    d.scaleXPercent = c.scaleX;
    d.scaleYPercent = c.scaleY;
    CCaprelFile file(0, nullptr);
    ASSERT_TRUE(OpenSample(file, d));
    CRect rect{1, 1, 1, 1};
    file.GetDestrect(rect, c.width, c.height);
    EXPECT_EQ(rect.left, 0);  // nothing loaded yet
    EXPECT_EQ(rect.right, 0);
    ASSERT_TRUE(file.GetFrame(c.index));
    file.GetDestrect(rect, c.width, c.height);
    EXPECT_EQ((std::array{rect.left, rect.top, rect.right, rect.bottom}),
              (std::array{c.rect.left, c.rect.top, c.rect.right, c.rect.bottom}))
        << c.scaleX << "% " << c.scaleY << "% " << c.width << "x" << c.height;
  }
}

// Adds instance data that owns an opened sample: caprelDeInitMFD deletes the file, so it is made
// with new and not deleted here. TearDown releases it before the base class removes the folder.
class FetchTest : public CaprelFileTest {
 protected:
  void SetUp() override {
    CaprelFileTest::SetUp();
    // A mark set before the init call, to show later that the call leaves this field alone.
    mfd_.initFlag = 0x5A;
    ASSERT_TRUE(caprelInitMFD(&mfd_, true));
    mfd_.file = new CCaprelFile(0, nullptr);
    ASSERT_TRUE(OpenSample(*mfd_.file));
  }
  void TearDown() override {
    caprelDeInitMFD(&mfd_);
    CaprelFileTest::TearDown();
  }
  // Returns one pixel's bytes in memory order: blue, green, red, opacity. Rows follow each other
  // without padding, so width must be that of the rectangle last rendered. The coordinates aren't
  // checked.
  std::array<std::uint8_t, 4> Pixel(int x, int y, int width) const {
    const std::uint8_t* p = mfd_.picture + (static_cast<std::size_t>(y) * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  MyFilterData mfd_;
};

TEST_F(FetchTest, InitPreparesTheInstanceData) {
  EXPECT_EQ(mfd_.picture, nullptr);
  EXPECT_EQ(mfd_.pictureCapacity, 0u);
  EXPECT_EQ(mfd_.initFlag, 0x5A);  // the plug-in's
}

TEST_F(FetchTest, RendersPaletteColoursAndContrastOpacity) {
  ASSERT_TRUE(mfd_.file->GetFrame(0));
  CRect rect;
  mfd_.file->GetDestrect(rect, 720, 576);
  ASSERT_TRUE(caprelFetch(&mfd_, rect, 0));
  ASSERT_NE(mfd_.picture, nullptr);
  // Capacity counts pixels, not bytes: 8 * 4 = 32, at four bytes each.
  EXPECT_EQ(mfd_.pictureCapacity, 32u);
  // Row 0 "01230123": value 0 -> palette 0, contrast 0; 1 -> palette 1 (white), 15;
  // 2 -> palette 4 (red), 8; 3 -> palette 6 (blue), 4.
  using P = std::array<std::uint8_t, 4>;
  // Contrast 0 to 15 becomes opacity 0 to 255 by a factor of 17: 8 gives 136 and 4 gives 68. The
  // set's own opacity of 80 percent doesn't enter here, as contrast 15 still gives 255.
  EXPECT_EQ(Pixel(0, 0, 8), (P{0x00, 0x00, 0x00, 0}));
  EXPECT_EQ(Pixel(1, 0, 8), (P{0xFF, 0xFF, 0xFF, 255}));
  EXPECT_EQ(Pixel(2, 0, 8), (P{0x00, 0x00, 0xFF, 136}));
  EXPECT_EQ(Pixel(3, 0, 8), (P{0xFF, 0x00, 0x00, 68}));
  EXPECT_EQ(Pixel(7, 1, 8), (P{0x00, 0x00, 0xFF, 136}));  // "33332222"
  EXPECT_EQ(Pixel(0, 3, 8), (P{0x00, 0x00, 0xFF, 136}));  // "22221111"
  EXPECT_EQ(Pixel(7, 3, 8), (P{0xFF, 0xFF, 0xFF, 255}));
}

TEST_F(FetchTest, DrawsNothingForAnotherIndexOrAnEmptyRectangle) {
  CRect rect{0, 0, 8, 4};
  EXPECT_FALSE(caprelFetch(&mfd_, rect, 0));  // nothing loaded
  ASSERT_TRUE(mfd_.file->GetFrame(0));
  EXPECT_FALSE(caprelFetch(&mfd_, rect, 1));
  CRect empty{5, 5, 5, 9};
  EXPECT_FALSE(caprelFetch(&mfd_, empty, 0));
  CRect huge{0, 0, 100000, 10};
  EXPECT_FALSE(caprelFetch(&mfd_, huge, 0));
  // The loaded subpicture is remembered with its language. If only the index were compared, the
  // English picture would be drawn for German.
  mfd_.file->CurrentLanguage = 1;  // index 0 now means another subpicture
  EXPECT_FALSE(caprelFetch(&mfd_, rect, 0));
  MyFilterData noFile{};
  EXPECT_FALSE(caprelFetch(&noFile, rect, 0));
}

TEST_F(FetchTest, NormalisesTheRectangleAndGrowsThePictureOnlyWhenNeeded) {
  ASSERT_TRUE(mfd_.file->GetFrame(0));
  // Left exceeds right and top exceeds bottom. The call reorders the caller's rectangle in place,
  // so afterwards it describes what was rendered.
  CRect reversed{18, 14, 10, 10};
  ASSERT_TRUE(caprelFetch(&mfd_, reversed, 0));
  EXPECT_EQ((std::array{reversed.left, reversed.top, reversed.right, reversed.bottom}), (std::array{10, 10, 18, 14}));
  CRect twice{0, 0, 16, 8};
  ASSERT_TRUE(caprelFetch(&mfd_, twice, 0));
  EXPECT_EQ(mfd_.pictureCapacity, 128u);
  std::uint8_t* grown = mfd_.picture;
  EXPECT_EQ(Pixel(2, 0, 16), Pixel(3, 0, 16));  // each column twice
  // This needs only 32 of the 128 pixels, so the larger buffer stays: same pointer, same capacity.
  CRect small{0, 0, 8, 4};
  ASSERT_TRUE(caprelFetch(&mfd_, small, 0));
  EXPECT_EQ(mfd_.picture, grown);
  EXPECT_EQ(mfd_.pictureCapacity, 128u);
}

// Only what lands in the placed picture is rendered, whatever the scale.
TEST_F(FetchTest, RendersOnlyThePartInsideThePicture) {
  // Fine near the top left, which lands in the picture; coarse elsewhere, for a small unit.
  auto Stripe = [](int x, int y) { return x < 100 && y < 100 ? (x / 7 + y / 5) % 4 : (x / 200 + y / 300) % 4; };
  VobSub d = Sample();
  // Ten times 1638 is 16380 pixels a side, so the edges run from -110 to 16270 and from -20 to
  // 16360. Unclipped that would be about 268 million pixels; the part inside the picture is 720 *
  // 576 = 414720, which is the capacity expected below.
  d.scaleXPercent = d.scaleYPercent = 1000;
  d.orgX = -110;
  d.orgY = -20;
  std::vector<std::string> rows;
  for (int y = 0; y < 1638; ++y) {
    std::string row;
    for (int x = 0; x < 1638; ++x) row += static_cast<char>('0' + Stripe(x, y));
    rows.push_back(row);
  }
  d.languages[0].subpictures[0] = Picture(1000, 0, 0, rows);
  ASSERT_TRUE(OpenSample(*mfd_.file, d));
  ASSERT_TRUE(mfd_.file->GetFrame(0));
  CRect rect;
  mfd_.file->GetDestrect(rect, 720, 576);
  EXPECT_EQ((std::array{rect.left, rect.top, rect.right, rect.bottom}), (std::array{-110, -20, 16270, 16360}));
  ASSERT_TRUE(caprelFetch(&mfd_, rect, 0));
  EXPECT_EQ((std::array{rect.left, rect.top, rect.right, rect.bottom}), (std::array{0, 0, 720, 576}));
  EXPECT_EQ(mfd_.pictureCapacity, 720u * 576u);
  // Picture pixel (x, y) is scaled pixel (x + 110, y + 20): source ((x + 110) / 10, (y + 20) / 10).
  using P = std::array<std::uint8_t, 4>;
  const P colours[4] = {{0x00, 0x00, 0x00, 0}, {0xFF, 0xFF, 0xFF, 255}, {0x00, 0x00, 0xFF, 136}, {0xFF, 0x00, 0x00, 68}};
  // The four corners and one inner point. For (719, 575) the source is (82, 59), and (82 / 7 + 59
  // / 5) % 4 = 22 % 4 = 2: red at opacity 136.
  for (auto [x, y] : {std::pair{0, 0}, {719, 0}, {0, 575}, {719, 575}, {333, 222}}) {
    EXPECT_EQ(Pixel(x, y, 720), colours[Stripe((x + 110) / 10, (y + 20) / 10)]) << x << "," << y;
  }
}

TEST_F(FetchTest, DeInitReleasesThePictureAndTheFile) {
  ASSERT_TRUE(mfd_.file->GetFrame(0));
  CRect rect{0, 0, 8, 4};
  ASSERT_TRUE(caprelFetch(&mfd_, rect, 0));
  // TearDown makes the same call again on this data, so it has to leave null pointers behind and
  // accept them the next time.
  caprelDeInitMFD(&mfd_);
  EXPECT_EQ(mfd_.picture, nullptr);
  EXPECT_EQ(mfd_.pictureCapacity, 0u);
  EXPECT_EQ(mfd_.file, nullptr);
}

#ifdef _WIN32
// The dialog's texts in the language the run names (the tests run by locale), else in the
// user's; these tests run where windows can be made, under Xvfb.
caprel::InterfaceLanguage RunLanguage() {
  const char* named = std::getenv("ORVANE_INTERFACE_LANGUAGE");
  // getenv returns null for an unset variable, and a std::string must not be built from null.
  const std::string name = named ? named : "";
  if (name == "simplified") return caprel::InterfaceLanguage::Simplified;
  if (name == "traditional") return caprel::InterfaceLanguage::Traditional;
  if (name == "english") return caprel::InterfaceLanguage::English;
  return caprel::UserInterfaceLanguage();
}

// The windows of this thread the test answers: the configuration dialog, a message box
// over it, the open dialog.
struct Windows {
  HWND config = nullptr, box = nullptr, open = nullptr;
};

// EnumThreadWindows calls this for each top-level window of the thread, with found pointing to a
// Windows to fill. A dialog with the browse button is the configuration dialog, one with the file
// name box cmb13 is the open dialog, and what remains counts as a message box. Returning TRUE
// keeps the enumeration going.
BOOL CALLBACK Classify(HWND hwnd, LPARAM found) {
  wchar_t cls[16] = L"";
  GetClassNameW(hwnd, cls, 16);
  // All three kinds have the system's dialog class, so the class sorts out other windows and only
  // the controls tell the dialogs apart.
  if (wcscmp(cls, L"#32770") != 0 || !IsWindowVisible(hwnd)) return TRUE;
  auto& w = *reinterpret_cast<Windows*>(found);
  (GetDlgItem(hwnd, caprel::kBrowseButton) ? w.config : GetDlgItem(hwnd, cmb13) ? w.open : w.box) = hwnd;
  return TRUE;
}

std::wstring TextOf(HWND window) {
  wchar_t text[512] = L"";
  GetWindowTextW(window, text, 512);
  return text;
}

// The "user": steps run one a timer tick inside the dialogs' own message loops, each when
// the windows it needs are up; a script that does not get through ends everything.
using Step = std::function<bool(const Windows&)>;
// Globals, because a timer procedure gets no pointer from its caller. Run resets all three, so
// only one script can run at a time.
std::vector<Step> steps;
std::size_t stepAt;
int ticks;

VOID CALLBACK RunStep(HWND, UINT, UINT_PTR, DWORD) {
  Windows w;
  EnumThreadWindows(GetCurrentThreadId(), Classify, reinterpret_cast<LPARAM>(&w));
  if (stepAt < steps.size() && steps[stepAt](w)) ++stepAt;
  // 400 ticks of 25 ms are 10 seconds. After that each tick cancels whatever is open, so ConfigDlg
  // returns and Run reports the leftover steps instead of hanging.
  if (++ticks > 400) {
    for (HWND h : {w.box, w.open, w.config})
      if (h) PostMessageW(h, WM_COMMAND, IDCANCEL, 0);
  }
}

class CaprelDialogTest : public CaprelFileTest {
 protected:
  void SetUp() override {
    CaprelFileTest::SetUp();
    // The base SetUp has already made the folder, and TearDown still removes it after a skip.
    HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    if (!probe) GTEST_SKIP() << "no windows here (under Wine: no X display)";
    DestroyWindow(probe);
  }
  // Runs the dialog of the file through the steps; true when it was confirmed.
  bool Run(CCaprelFile& file, std::vector<Step> script) {
    steps = std::move(script);
    stepAt = 0;
    ticks = 0;
    // Without a window the timer belongs to this thread, and any message loop running here calls
    // RunStep. ConfigDlg blocks until its dialogs close, so the script and the timer must be in
    // place before it.
    UINT_PTR timer = SetTimer(nullptr, 0, 25, RunStep);
    const bool confirmed = file.ConfigDlg(true, nullptr);
    // The steps capture the test's locals by reference, so the timer must stop before those go
    // away. SetTimer chose the id itself, which is why its return value is needed.
    KillTimer(nullptr, timer);
    EXPECT_EQ(stepAt, steps.size()) << "the dialogs ended before the script did";
    return confirmed;
  }
  static Step Press(HWND Windows::*window, int id) {
    return [=](const Windows& w) {
      if (!(w.*window)) return false;
      // Posted, not sent: a button may open another modal dialog, and a sent message would return
      // only after that closed. Meanwhile stepAt wouldn't have moved, and ticks in the nested loop
      // would press the button again.
      PostMessageW(w.*window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(w.*window, id)));
      return true;
    };
  }
  static Step Type(int id, std::wstring text) {
    return [=](const Windows& w) {
      if (!w.config || w.box || w.open) return false;
      SetDlgItemTextW(w.config, id, text.c_str());
      return true;
    };
  }
  static Step Choose(std::wstring path) {
    return [=](const Windows& w) {
      if (!w.open) return false;
      SetDlgItemTextW(w.open, cmb13, path.c_str());
      PostMessageW(w.open, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(w.open, IDOK)));
      return true;
    };
  }
  // Keeps what the dialog shows now.
  static Step Read(std::function<void(HWND)> look) {
    return [=](const Windows& w) {
      // With the open dialog gone, what is read after a Choose belongs to the new set.
      if (!w.config || w.box || w.open) return false;
      look(w.config);
      return true;
    };
  }
};

TEST_F(CaprelDialogTest, SetsLanguageOffsetAndOpacityOnOk) {
  struct Case {
    const char* what;
    const wchar_t *offset, *opacity;
    int languageItem;
    bool ok;
    bool confirmed;
    int language, timeOffsetMs, opacity_;
  } cases[] = {
      {"confirmed", L"-120", L"40", 1, true, true, 1, -120, 40},
      {"cancelled", L"500", L"10", 1, false, false, 0, -300, 80},
  };
  // The cancelled case types values that are within range, so the button alone decides that the
  // file keeps its own.
  for (const Case& c : cases) {
    CCaprelFile file(0, nullptr);
    ASSERT_TRUE(OpenSample(file));  // English, offset -300, opacity 80
    std::wstring shownOffset, shownOpacity;
    LRESULT shownItem = -1;
    const bool confirmed = Run(file, {Read([&](HWND dlg) {
                                        shownOffset = TextOf(GetDlgItem(dlg, caprel::kTimeOffsetEdit));
                                        shownOpacity = TextOf(GetDlgItem(dlg, caprel::kOpacityEdit));
                                        shownItem = SendDlgItemMessageW(dlg, caprel::kLanguageList, CB_GETCURSEL, 0, 0);
                                        // CB_SETCURSEL sends the dialog no selection notice, so
                                        // the new language reaches the file only if the dialog
                                        // reads the list itself on OK.
                                        SendDlgItemMessageW(dlg, caprel::kLanguageList, CB_SETCURSEL, c.languageItem, 0);
                                      }),
                                      Type(caprel::kTimeOffsetEdit, c.offset), Type(caprel::kOpacityEdit, c.opacity),
                                      Press(&Windows::config, c.ok ? IDOK : IDCANCEL)});
    EXPECT_EQ(confirmed, c.confirmed) << c.what;
    EXPECT_EQ(shownOffset, L"-300") << c.what;
    EXPECT_EQ(shownOpacity, L"80") << c.what;
    EXPECT_EQ(shownItem, 0) << c.what;
    EXPECT_EQ(file.CurrentLanguage, c.language) << c.what;
    EXPECT_EQ(file.TimeOffsetMs, c.timeOffsetMs) << c.what;
    EXPECT_EQ(file.BaseOpacity, c.opacity_) << c.what;
  }
}

// A bad value is named with its range, the box keeps the focus, and nothing changes.
TEST_F(CaprelDialogTest, ABadValueIsNamedWithItsRangeAndKeepsTheFocus) {
  const caprel::DialogTexts& texts = caprel::TextsFor(RunLanguage());
  // The first case pairs a valid offset with a bad opacity. The file's offset must still be -300
  // afterwards, so nothing may be stored until both boxes have passed.
  struct Case {
    const wchar_t *offset, *opacity;
    int box;
    const wchar_t* message;
  } cases[] = {
      {L"500", L"150", caprel::kOpacityEdit, texts.badOpacity},
      {L"12x", L"50", caprel::kTimeOffsetEdit, texts.badTimeOffset},
      {L"", L"50", caprel::kTimeOffsetEdit, texts.badTimeOffset},
  };
  for (const Case& c : cases) {
    CCaprelFile file(0, nullptr);
    ASSERT_TRUE(OpenSample(file));
    std::wstring message, caption;
    bool focused = false;
    const bool confirmed = Run(
        file, {Type(caprel::kTimeOffsetEdit, c.offset), Type(caprel::kOpacityEdit, c.opacity),
               Press(&Windows::config, IDOK),
               [&](const Windows& w) {
                 if (!w.box) return false;
                 // A message box gives its text control the id -1, which is 0xFFFF in 16 bits.
                 message = TextOf(GetDlgItem(w.box, 0xFFFF));
                 caption = TextOf(w.box);
                 PostMessageW(w.box, WM_COMMAND, IDOK, 0);
                 return true;
               },
               Read([&](HWND dlg) { focused = GetFocus() == GetDlgItem(dlg, c.box); }),
               Press(&Windows::config, IDCANCEL)});
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(caption, texts.title);
    EXPECT_TRUE(focused) << "the focus left the box of the bad value";
    EXPECT_EQ(file.TimeOffsetMs, -300);
    EXPECT_EQ(file.BaseOpacity, 80);
  }
}

TEST_F(CaprelDialogTest, SpeaksTheUsersLanguage) {
  if (!std::getenv("ORVANE_INTERFACE_LANGUAGE")) GTEST_SKIP() << "checked by the runs in each interface language";
  struct Expected {
    const wchar_t *title, *browse, *ok, *cancel, *english;
  } expected[] = {
      {L"Caprel 字幕", L"浏览…", L"确定", L"取消", L"英语"},
      {L"Caprel 字幕", L"瀏覽…", L"確定", L"取消", L"英語"},
      {L"Caprel subtitles", L"Browse…", L"OK", L"Cancel", L"English"},
  };
  // The rows above are indexed by the enumeration's value, so their order must follow that of
  // InterfaceLanguage.
  const Expected& e = expected[static_cast<int>(RunLanguage())];
  CCaprelFile file(0, nullptr);
  ASSERT_TRUE(OpenSample(file));
  std::wstring title, browse, ok, cancel, firstLanguage;
  Run(file, {Read([&](HWND dlg) {
               title = TextOf(dlg);
               browse = TextOf(GetDlgItem(dlg, caprel::kBrowseButton));
               ok = TextOf(GetDlgItem(dlg, IDOK));
               cancel = TextOf(GetDlgItem(dlg, IDCANCEL));
               // CB_GETLBTEXT copies without knowing the buffer's size, so this must hold the item
               // and its terminator.
               wchar_t item[64] = L"";
               SendDlgItemMessageW(dlg, caprel::kLanguageList, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(item));
               firstLanguage = item;
             }),
             Press(&Windows::config, IDCANCEL)});
  EXPECT_EQ(title, e.title);
  EXPECT_EQ(browse, e.browse);
  EXPECT_EQ(ok, e.ok);
  EXPECT_EQ(cancel, e.cancel);
  EXPECT_EQ(firstLanguage, e.english);
}

// Another set through the browse button: shown with its own values, taken on OK only.
TEST_F(CaprelDialogTest, BrowseChangesTheSet) {
  VobSub other = Sample();
  other.timeOffsetMs = 250;
  other.alphaPercent = 60;
  other.langIdx = 0;
  const fs::path otherBase = dir_ / "other";
  caprel::fixture::WriteVobSub(other, otherBase);
  const std::wstring otherIdx = (fs::path(otherBase) += ".idx").wstring();
  for (const bool ok : {true, false}) {
    CCaprelFile file(0, nullptr);
    ASSERT_TRUE(OpenSample(file));
    // The other set stores language 0, so the list can show item 0 only if it was filled from the
    // set just chosen.
    file.CurrentLanguage = 1;
    std::wstring shownPath, shownOffset, shownOpacity;
    LRESULT shownItem = -1;
    const bool confirmed = Run(file, {Press(&Windows::config, caprel::kBrowseButton), Choose(otherIdx),
                                      Read([&](HWND dlg) {
                                        shownPath = TextOf(GetDlgItem(dlg, caprel::kSetPathText));
                                        shownOffset = TextOf(GetDlgItem(dlg, caprel::kTimeOffsetEdit));
                                        shownOpacity = TextOf(GetDlgItem(dlg, caprel::kOpacityEdit));
                                        shownItem = SendDlgItemMessageW(dlg, caprel::kLanguageList, CB_GETCURSEL, 0, 0);
                                      }),
                                      Press(&Windows::config, ok ? IDOK : IDCANCEL)});
    EXPECT_EQ(confirmed, ok);
    // Compared as files, not as text, since the dialog may spell the same path differently.
    EXPECT_TRUE(fs::equivalent(fs::path(shownPath), fs::path(otherIdx))) << shownPath;
    EXPECT_EQ(shownOffset, L"250");
    EXPECT_EQ(shownOpacity, L"60");
    EXPECT_EQ(shownItem, 0);
    EXPECT_TRUE(fs::equivalent(fs::path(file.GetIndexPath().text), fs::path(ok ? otherIdx : With(".idx").wstring())));
    EXPECT_EQ(file.TimeOffsetMs, ok ? 250 : -300);
    EXPECT_EQ(file.BaseOpacity, ok ? 60 : 80);
    EXPECT_EQ(file.CurrentLanguage, ok ? 0 : 1);
  }
}

// A file with no set, as the plug-in configures an instance without one: the set first.
TEST_F(CaprelDialogTest, WithoutASetTheSetIsAskedForFirst) {
  caprel::fixture::WriteVobSub(Sample(), base_);
  // Open isn't called, so the open dialog comes up before the configuration dialog, and the values
  // checked come from the set chosen there. Cancelling that first dialog leaves the whole call
  // unconfirmed.
  CCaprelFile file(0, nullptr);
  EXPECT_TRUE(Run(file, {Choose(With(".idx").wstring()), Press(&Windows::config, IDOK)}));
  EXPECT_EQ(file.GetTitle().text, base_.wstring());
  EXPECT_EQ(file.TimeOffsetMs, -300);
  CCaprelFile none(0, nullptr);
  EXPECT_FALSE(Run(none, {Press(&Windows::open, IDCANCEL)}));
}
#else
TEST_F(CaprelFileTest, ConfigDialogIsNeverConfirmedWithoutWindows) {
  CCaprelFile file(0, nullptr);
  ASSERT_TRUE(OpenSample(file));
  EXPECT_FALSE(file.ConfigDlg(true, nullptr));
}
#endif

TEST(CaprelApp, StartsAndEnds) {
  CCaprelApp app;
  EXPECT_TRUE(app.InitInstance());
  EXPECT_EQ(app.ExitInstance(), 0);
}

}  // namespace
