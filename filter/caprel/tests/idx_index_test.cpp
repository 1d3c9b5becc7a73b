/*
 * Runs small index texts through ParseIndex() and checks the settings, languages and timestamps
 * that come out. The tests draw the line between two outcomes: an impossible picture size, scale
 * or stream index refuses the whole text, while a line that merely does not read costs no more
 * than its own value or subpicture. Line order matters, since a timestamp belongs to the language
 * line before it and a delay moves the timestamps after it. Each test builds its own text, so they
 * share nothing but the sample used by the first.
 */
#include "filter/caprel/idx_index.h"

#include <gtest/gtest.h>

#include <string>

namespace caprel {
namespace {

// Mixes the awkward parts of a real index: CRLF line ends, a line of unknown kind that must be
// passed over, and timestamps of "en" listed out of order.
constexpr const char* kSample =
    "size: 720x480\r\n"
    "org: 12, -8\r\n"
    "scale: 150%, 80%\r\n"
    "alpha: 70%\r\n"
    "smooth: OFF\r\n"
    "fadein/out: 50, 120\r\n"
    "time offset: -250\r\n"
    "palette: 000000, ffffff, 80ff00, 0a0b0c, 000000, 000000, 000000, 000000, "
    "000000, 000000, 000000, 000000, 000000, 000000, 000000, 123abc\r\n"
    "custom colors: OFF, tridx: 0000, colors: 000000, 000000, 000000, 000000\r\n"
    "langidx: 1\r\n"
    "some future line: 1, 2, 3\r\n"
    "id: en, index: 0\r\n"
    "timestamp: 00:00:02:500, filepos: 000000800\r\n"
    "timestamp: 00:00:01:000, filepos: 000000000\r\n"
    "id: de, index: 1\r\n"
    "timestamp: 01:02:03:004, filepos: 00000a000\r\n";

TEST(IdxIndex, ReadsEveryValueOfATypicalIndex) {
  auto index = ParseIndex(kSample);
  ASSERT_TRUE(index);
  EXPECT_EQ(index->width, 720);
  EXPECT_EQ(index->height, 480);
  EXPECT_EQ(index->orgX, 12);
  EXPECT_EQ(index->orgY, -8);
  EXPECT_EQ(index->scaleXPercent, 150);
  EXPECT_EQ(index->scaleYPercent, 80);
  EXPECT_EQ(index->alphaPercent, 70);
  EXPECT_EQ(index->fadeInMs, 50);
  EXPECT_EQ(index->fadeOutMs, 120);
  EXPECT_EQ(index->timeOffsetMs, -250);
  // Palette entries are hexadecimal in the order written, red first, so 80ff00 becomes 0x80FF00.
  EXPECT_EQ(index->palette[1], 0xFFFFFFu);
  EXPECT_EQ(index->palette[2], 0x80FF00u);
  EXPECT_EQ(index->palette[3], 0x0A0B0Cu);
  EXPECT_EQ(index->palette[15], 0x123ABCu);
  EXPECT_FALSE(index->customColors);
  EXPECT_EQ(index->langIdx, 1);

  ASSERT_EQ(index->languages.size(), 2u);
  const IndexLanguage* en = index->Language(0);
  ASSERT_NE(en, nullptr);
  EXPECT_EQ(en->id, "en");
  // Entries come out in time order whatever the file's order.
  ASSERT_EQ(en->entries.size(), 2u);
  EXPECT_EQ(en->entries[0].timeMs, 1000);
  EXPECT_EQ(en->entries[0].filePos, 0u);
  EXPECT_EQ(en->entries[1].timeMs, 2500);
  // File positions are hexadecimal too: 000000800 is byte 2048.
  EXPECT_EQ(en->entries[1].filePos, 0x800u);
  const IndexLanguage* de = index->Language(1);
  ASSERT_NE(de, nullptr);
  EXPECT_EQ(de->id, "de");
  ASSERT_EQ(de->entries.size(), 1u);
  EXPECT_EQ(de->entries[0].timeMs, ((1 * 60 + 2) * 60 + 3) * 1000 + 4);
  EXPECT_EQ(de->entries[0].filePos, 0xA000u);
  // A stream index that no "id:" line gave yields null rather than a neighbouring language.
  EXPECT_EQ(index->Language(2), nullptr);
}

TEST(IdxIndex, CustomColoursGiveTransparencyAndColourPerPixelValue) {
  auto index = ParseIndex("size: 720x576\ncustom colors: ON, tridx: 1000, colors: 000000, ff0000, 00ff00, 0000ff\n");
  ASSERT_TRUE(index);
  EXPECT_TRUE(index->customColors);
  // Each tridx digit belongs to one pixel value, the first to value 0, so 1000 makes only the
  // background transparent.
  EXPECT_EQ(index->customTransparent, (std::array<bool, 4>{true, false, false, false}));
  EXPECT_EQ(index->customColorValues, (std::array<std::uint32_t, 4>{0x000000, 0xFF0000, 0x00FF00, 0x0000FF}));
}

TEST(IdxIndex, AlphaIsKeptWithinPercent) {
  // Out of range is not the same as unreadable here: 140 is pulled down to 100 and -5 up to 0, and
  // the text is still accepted.
  EXPECT_EQ(ParseIndex("size: 720x576\nalpha: 140%\n")->alphaPercent, 100);
  EXPECT_EQ(ParseIndex("size: 720x576\nalpha: -5%\n")->alphaPercent, 0);
}

TEST(IdxIndex, BadTimestampLinesDropOnlyTheirSubpicture) {
  // The good line at the end shows that reading goes on after the bad ones. The 999999 hours would
  // be about 3.6e12 ms, far beyond a 32-bit time.
  auto index = ParseIndex(
      "size: 720x576\n"
      "timestamp: 00:00:09:000, filepos: 000000000\n"  // before any language: no owner
      "id: en, index: 0\n"
      "timestamp: 00:00:01:000, filepos: 000000000\n"
      "timestamp: 00:00:xx:000, filepos: 000000000\n"
      "timestamp: 00:00:02:000\n"
      "timestamp: 00:00:03:000, filepos: zzz\n"
      "timestamp: 999999:00:00:000, filepos: 000000000\n"
      "timestamp: 00:00:04:000, filepos: 000001000\n");
  ASSERT_TRUE(index);
  ASSERT_EQ(index->languages.size(), 1u);
  const auto& entries = index->languages[0].entries;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].timeMs, 1000);
  EXPECT_EQ(entries[1].timeMs, 4000);
  EXPECT_EQ(entries[1].filePos, 0x1000u);
}

TEST(IdxIndex, RefusesImpossibleValues) {
  // Unlike an unreadable setting, these make ParseIndex() return nothing at all. A size is
  // required, and stream indexes run from 0 to 31, which is why 32 is the first one refused.
  const char* cases[] = {
      "",                                        // no picture size at all
      "org: 0, 0\n",                             // still no size
      "size: 0x576\n",
      "size: 720x0\n",
      "size: -720x576\n",
      "size: 99999x576\n",
      "size: 720x99999\n",
      "size: big\n",
      "size: 720x576\nscale: 0%, 100%\n",
      "size: 720x576\nscale: 100%, 5000%\n",
      "size: 720x576\nid: en, index: 32\n",      // only 32 sub-streams
      "size: 720x576\nid: en, index: -1\n",
  };
  for (const char* text : cases) {
    EXPECT_FALSE(ParseIndex(text)) << text;
  }
}

// Each odd line costs only its own setting; the rest of the set still reads.
TEST(IdxIndex, ALineThatDoesNotReadKeepsItsSettingsDefault) {
  struct Case {
    const char* line;
    // Expected values after the line is read; 100 for alpha and scale and 0 elsewhere are the
    // defaults. Values sharing a line are judged one by one, so "org: left, 12" leaves orgX at 0
    // but still sets orgY to 12. An offset may be plain milliseconds or a clock time, where
    // 00:01:02:345 is 62 * 1000 + 345 = 62345 and a minus sign covers the whole time. 2147483648
    // is one too many for an int and is ignored, while its negative just fits.
    int alpha, fadeIn, fadeOut, offset, orgX, orgY, scaleX;
  } cases[] = {
      {"alpha: full", 100, 0, 0, 0, 0, 0, 100},
      {"fadein/out: 50", 100, 50, 0, 0, 0, 0, 100},
      {"fadein/out: soon, 70", 100, 0, 70, 0, 0, 0, 100},
      {"time offset: soon", 100, 0, 0, 0, 0, 0, 100},
      {"time offset: 1:30", 100, 0, 0, 0, 0, 0, 100},
      {"time offset: 2147483648", 100, 0, 0, 0, 0, 0, 100},
      {"time offset: -2147483648", 100, 0, 0, -2147483647 - 1, 0, 0, 100},
      {"time offset: 00:01:02:345", 100, 0, 0, 62345, 0, 0, 100},
      {"time offset: -00:00:01:500", 100, 0, 0, -1500, 0, 0, 100},
      {"time offset: +250", 100, 0, 0, 250, 0, 0, 100},
      {"org: -2147483648, 0", 100, 0, 0, 0, -2147483647 - 1, 0, 100},
      {"org: left, 12", 100, 0, 0, 0, 0, 12, 100},
      {"scale: 150%", 100, 0, 0, 0, 0, 0, 150},
      {"scale: wide, 100%", 100, 0, 0, 0, 0, 0, 100},
  };
  for (const auto& c : cases) {
    // The language and timestamp come after the odd line to prove that it does not stop the
    // reading.
    auto index = ParseIndex(std::string("size: 720x576\n") + c.line + "\nid: en, index: 0\n"
                            "timestamp: 00:00:01:000, filepos: 000000000\n");
    ASSERT_TRUE(index) << c.line;
    EXPECT_EQ(index->alphaPercent, c.alpha) << c.line;
    EXPECT_EQ(index->fadeInMs, c.fadeIn) << c.line;
    EXPECT_EQ(index->fadeOutMs, c.fadeOut) << c.line;
    EXPECT_EQ(index->timeOffsetMs, c.offset) << c.line;
    EXPECT_EQ(index->orgX, c.orgX) << c.line;
    EXPECT_EQ(index->orgY, c.orgY) << c.line;
    EXPECT_EQ(index->scaleXPercent, c.scaleX) << c.line;
    ASSERT_EQ(index->languages.size(), 1u) << c.line;
    EXPECT_EQ(index->languages[0].entries.size(), 1u) << c.line;
  }
}

TEST(IdxIndex, PaletteKeepsTheEntriesThatRead) {
  // The empty field before the last comma takes no slot, so 0a0b0c lands in entry 4, whereas
  // qqqqqq does use up entry 2. Five digits read as a number: 12345 is 0x012345.
  auto index = ParseIndex("size: 720x576\npalette: 111111, f0f0zz, qqqqqq, 12345, ,0a0b0c\n");
  ASSERT_TRUE(index);
  // The leading hex digits of an entry are its colour; one without any keeps the default.
  EXPECT_EQ((std::vector<std::uint32_t>(index->palette.begin(), index->palette.begin() + 7)),
            (std::vector<std::uint32_t>{0x111111, 0x00F0F0, 0, 0x012345, 0x0A0B0C, 0, 0}));
}

TEST(IdxIndex, CustomColoursOnWithoutColoursStayOff) {
  auto index = ParseIndex("size: 720x576\ncustom colors: ON, tridx: 1000\n");
  ASSERT_TRUE(index);
  // Turning custom colours on takes the four colours as well. Without them the transparency digits
  // are dropped too, leaving all four flags false.
  EXPECT_FALSE(index->customColors);
  EXPECT_EQ(index->customTransparent, (std::array<bool, 4>{}));
}

TEST(IdxIndex, LanguagesWithoutAnIndexTakeTheNextOne) {
  auto index = ParseIndex(
      "size: 720x576\n"
      "id: en\n"
      "timestamp: 00:00:01:000, filepos: 000000000\n"
      "id: fr, index: 4\n"
      "id: de, index: none\n"
      "timestamp: 00:00:02:000, filepos: 000000000\n");
  ASSERT_TRUE(index);
  ASSERT_EQ(index->languages.size(), 3u);
  EXPECT_EQ(index->languages[0].id, "en");
  EXPECT_EQ(index->languages[0].index, 0);
  EXPECT_EQ(index->languages[0].entries.size(), 1u);
  EXPECT_EQ(index->languages[2].id, "de");
  // One past the index before it, 4 + 1, not its place in the list, which would be 2. "en" has
  // nothing before it and gets 0.
  EXPECT_EQ(index->languages[2].index, 5);
  EXPECT_EQ(index->languages[2].entries.size(), 1u);
}

// The stream "langidx:" names, or the first one listed when it names none.
TEST(IdxIndex, LangidxThatNamesNoStreamGivesTheFirst) {
  struct Case {
    const char* langidx;
    int chosen;
  } cases[] = {{"langidx: 7\n", 7}, {"langidx: 3\n", 7}, {"langidx: -1\n", 7}, {"", 7}, {"langidx: 2\n", 2}};
  for (const Case& c : cases) {
    auto index = ParseIndex(std::string("size: 720x576\n") + c.langidx + "id: fr, index: 7\nid: de, index: 2\n");
    ASSERT_TRUE(index) << c.langidx;
    EXPECT_EQ(index->langIdx, c.chosen) << c.langidx;
  }
  auto none = ParseIndex("size: 720x576\nlangidx: 3\n");
  ASSERT_TRUE(none);
  EXPECT_EQ(none->langIdx, 3) << "no language at all: nothing to fall back to";
}

// Delays add up and run on across languages; a line that does not read moves nothing.
TEST(IdxIndex, DelayLinesMoveEveryLaterTimestamp) {
  auto index = ParseIndex(
      "size: 720x576\n"
      "id: en, index: 0\n"
      "timestamp: 00:00:01:000, filepos: 000000000\n"
      "delay: 00:00:00:700\n"
      "timestamp: 00:00:03:000, filepos: 000000000\n"
      "delay: 0:0:1:5\n"
      "timestamp: 00:00:06:000, filepos: 000000000\n"
      "delay: soon\n"
      "delay: 00:00:00\n"
      "id: fr, index: 1\n"
      "timestamp: 00:00:02:000, filepos: 000000000\n"
      "delay: -00:00:05:000\n"
      "timestamp: 00:00:04:000, filepos: 000000000\n"
      "delay: +00:00:00:100\n"
      "timestamp: 00:00:04:500, filepos: 000000000\n"
      "delay: 596:31:23:648\n"  // past 32 bits of milliseconds: not read
      "delay: 500:00:00:000\n"
      "timestamp: 100:00:00:000, filepos: 000000000\n");  // 600 h: dropped
  ASSERT_TRUE(index);
  // Collects one language's times in stored order; l is a place in the list, not a stream index.
  auto times = [&](std::size_t l) {
    std::vector<int> t;
    for (const auto& e : index->languages[l].entries) t.push_back(e.timeMs);
    return t;
  };
  // The running delay is 700 ms for the second line, then 700 + 1005 = 1705 for the third, as the
  // last field counts milliseconds and "0:0:1:5" is 1005. Hence 3000 + 700 and 6000 + 1705. The
  // unreadable "soon" and the three-field delay add nothing.
  EXPECT_EQ(times(0), (std::vector<int>{1000, 3700, 7705}));
  // In time order: the negative delay put the later lines before the first.
  EXPECT_EQ(times(1), (std::vector<int>{705, 1305, 3705}));
}

}  // namespace
}  // namespace caprel
