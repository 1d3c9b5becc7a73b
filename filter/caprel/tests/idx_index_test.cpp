#include "filter/caprel/idx_index.h"

#include <gtest/gtest.h>

namespace caprel {
namespace {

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
  EXPECT_EQ(en->entries[1].filePos, 0x800u);
  const IndexLanguage* de = index->Language(1);
  ASSERT_NE(de, nullptr);
  EXPECT_EQ(de->id, "de");
  ASSERT_EQ(de->entries.size(), 1u);
  EXPECT_EQ(de->entries[0].timeMs, ((1 * 60 + 2) * 60 + 3) * 1000 + 4);
  EXPECT_EQ(de->entries[0].filePos, 0xA000u);
  EXPECT_EQ(index->Language(2), nullptr);
}

TEST(IdxIndex, CustomColoursGiveTransparencyAndColourPerPixelValue) {
  auto index = ParseIndex("size: 720x576\ncustom colors: ON, tridx: 1000, colors: 000000, ff0000, 00ff00, 0000ff\n");
  ASSERT_TRUE(index);
  EXPECT_TRUE(index->customColors);
  EXPECT_EQ(index->customTransparent, (std::array<bool, 4>{true, false, false, false}));
  EXPECT_EQ(index->customColorValues, (std::array<std::uint32_t, 4>{0x000000, 0xFF0000, 0x00FF00, 0x0000FF}));
}

TEST(IdxIndex, AlphaIsKeptWithinPercent) {
  EXPECT_EQ(ParseIndex("size: 720x576\nalpha: 140%\n")->alphaPercent, 100);
  EXPECT_EQ(ParseIndex("size: 720x576\nalpha: -5%\n")->alphaPercent, 0);
}

TEST(IdxIndex, BadTimestampLinesDropOnlyTheirSubpicture) {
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
      "size: 720x576\nid: en\n",
      "size: 720x576\npalette: 000000, qqqqqq\n",
      "size: 720x576\ntime offset: soon\n",
      "size: 720x576\ncustom colors: ON, tridx: 0000\n",
  };
  for (const char* text : cases) {
    EXPECT_FALSE(ParseIndex(text)) << text;
  }
}

}  // namespace
}  // namespace caprel
