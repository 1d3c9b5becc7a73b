#include "filter/caprel/subpicture.h"

#include <gtest/gtest.h>

#include "filter/caprel/tests/vobsub_writer.h"

namespace caprel {
namespace {

std::vector<std::string> Rows(const Subpicture& sp) {
  std::vector<std::string> rows;
  for (int y = 0; y < sp.height; ++y) {
    std::string row;
    for (int x = 0; x < sp.width; ++x) row += static_cast<char>('0' + sp.pixels[static_cast<std::size_t>(y) * sp.width + x]);
    rows.push_back(row);
  }
  return rows;
}

// A unit written out by hand, byte by byte, so the reading does not only agree
// with our own writer: 4x2 pixels at (16, 32)-(19, 33).
const std::vector<std::uint8_t> kHandUnit = {
    0x00, 0x26,  // size 38
    0x00, 0x08,  // first control sequence at 8
    0xD6,        // top row: 3 x value 1 (1101), 1 x value 2 (0110)
    0x00, 0x03,  // bottom row: value 3 to the end of the row
    0x00,        // (fill)
    // sequence 1: delay 0, next at 32
    0x00, 0x00, 0x00, 0x20,
    0x01,                    // start display
    0x03, 0x4A, 0x7B,        // colours: value 3 -> 4, 2 -> 10, 1 -> 7, 0 -> 11
    0x04, 0xF8, 0x30,        // contrast: value 3 -> 15, 2 -> 8, 1 -> 3, 0 -> 0
    0x05, 0x01, 0x00, 0x13, 0x02, 0x00, 0x21,  // x 16..19, y 32..33
    0x06, 0x00, 0x04, 0x00, 0x05,              // fields at 4 and 5
    0xFF,
    // sequence 2 at 32: delay 88 (1001 ms), last
    0x00, 0x58, 0x00, 0x20, 0x02, 0xFF,
};

TEST(Subpicture, DecodesAHandWrittenUnit) {
  auto sp = DecodeUnit(kHandUnit);
  ASSERT_TRUE(sp);
  EXPECT_EQ(sp->x, 16);
  EXPECT_EQ(sp->y, 32);
  EXPECT_EQ(sp->width, 4);
  EXPECT_EQ(sp->height, 2);
  EXPECT_EQ(Rows(*sp), (std::vector<std::string>{"1112", "3333"}));
  EXPECT_EQ(sp->colour, (std::array<std::uint8_t, 4>{11, 7, 10, 4}));
  EXPECT_EQ(sp->contrast, (std::array<std::uint8_t, 4>{0, 3, 8, 15}));
  EXPECT_EQ(sp->startDelayMs, 0);
  EXPECT_EQ(sp->stopDelayMs, 1001);
}

TEST(Subpicture, DelaysCountIn1024Over90000Seconds) {
  struct Case { int delay, ms; } cases[] = {{0, 0}, {1, 11}, {88, 1001}, {176, 2002}, {0xFFFF, 745642}};
  for (auto c : cases) EXPECT_EQ(DelayToMs(c.delay), c.ms) << c.delay;
}

// Every run-length code size, rows of odd and even count, a one-pixel picture.
TEST(Subpicture, ReadsBackWhatTheWriterEncodes) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
  } cases[] = {
      {"one pixel", {"2"}},
      {"short runs", {"0123", "3210", "1122"}},
      {"runs of 4 to 15", {std::string(4, '1') + std::string(15, '2') + "3", std::string(20, '0')}},
      {"runs of 16 to 63", {std::string(16, '3') + std::string(63, '1') + "0", std::string(80, '2')}},
      {"runs of 64 to 255 and longer",
       {std::string(64, '1') + std::string(255, '2') + std::string(300, '3') + "0", std::string(620, '1')}},
      {"odd row count", {"0110", "1001", "0110", "1001", "2222"}},
  };
  for (const auto& c : cases) {
    fixture::Subpicture in;
    in.x = 100;
    in.y = 200;
    in.rows = c.rows;
    in.colour = {1, 2, 3, 4};
    in.contrast = {0, 5, 10, 15};
    auto sp = DecodeUnit(fixture::EncodeUnit(in));
    ASSERT_TRUE(sp) << c.what;
    EXPECT_EQ(Rows(*sp), c.rows) << c.what;
    EXPECT_EQ(sp->x, 100);
    EXPECT_EQ(sp->y, 200);
    EXPECT_EQ(sp->colour, in.colour);
    EXPECT_EQ(sp->contrast, in.contrast);
  }
}

TEST(Subpicture, StartAndStopDelays) {
  fixture::Subpicture in;
  in.rows = {"11"};
  in.startDelay = 9;
  in.stopDelay = std::nullopt;
  auto sp = DecodeUnit(fixture::EncodeUnit(in));
  ASSERT_TRUE(sp);
  EXPECT_EQ(sp->startDelayMs, 102);
  EXPECT_FALSE(sp->stopDelayMs);
}

std::vector<std::uint8_t> Patched(std::size_t at, std::vector<std::uint8_t> bytes) {
  std::vector<std::uint8_t> unit = kHandUnit;
  std::copy(bytes.begin(), bytes.end(), unit.begin() + static_cast<std::ptrdiff_t>(at));
  return unit;
}

TEST(Subpicture, RefusesCorruptUnits) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> unit;
  } cases[] = {
      {"too short for a header", {0x00, 0x04, 0x00}},
      {"control sequence past the end", Patched(2, {0x00, 0x40})},
      {"control sequence inside the header", Patched(2, {0x00, 0x02})},
      {"no display area", Patched(19, {0xFF})},
      {"display area ends before it starts", Patched(20, {0x01, 0x40, 0x13})},
      {"no pixel addresses", Patched(26, {0xFF})},
      {"top field past the end", Patched(27, {0x00, 0x40})},
      {"bottom field past the end", Patched(29, {0x01, 0x00})},
  };
  for (const auto& c : cases) EXPECT_FALSE(DecodeUnit(c.unit)) << c.what;
}

TEST(Subpicture, ControlSequencesThatLoopOrHoldUnknownCommandsEnd) {
  // The second sequence points back at the first: read once, then stop.
  auto looping = DecodeUnit(Patched(34, {0x00, 0x08}));
  ASSERT_TRUE(looping);
  EXPECT_EQ(looping->stopDelayMs, 1001);
  // An unknown command ends its sequence: the stop in place of it is gone, the rest stands.
  auto unknown = DecodeUnit(Patched(36, {0x09}));
  ASSERT_TRUE(unknown);
  EXPECT_FALSE(unknown->stopDelayMs);
  EXPECT_FALSE(DecodeUnit(Patched(13, {0x09})));  // before the area: no area
}

TEST(Subpicture, EveryTruncationIsRefusedOrReadWithinTheUnit) {
  fixture::Subpicture in;
  in.rows = {"0123012301230123", "3333222211110000", "0000000000000001"};
  std::vector<std::uint8_t> unit = fixture::EncodeUnit(in);
  for (std::size_t n = 0; n < unit.size(); ++n) {
    std::vector<std::uint8_t> cut(unit.begin(), unit.begin() + static_cast<std::ptrdiff_t>(n));
    auto sp = DecodeUnit(cut);  // the sanitizers catch any read outside `cut`
    if (sp) {
      EXPECT_EQ(sp->pixels.size(), static_cast<std::size_t>(sp->width) * sp->height);
    }
  }
}

// The start delay read from the control sequences alone, the pixels not at hand.
TEST(Subpicture, StartDelayFromTheControlSequencesAlone) {
  for (const int startDelay : {0, 9, 45, 65535}) {
    for (const std::optional<int> stopDelay : {std::optional<int>(), std::optional<int>(65535)}) {
      fixture::Subpicture in;
      in.rows = {"0123", "3210", "1111"};
      in.startDelay = startDelay;
      in.stopDelay = stopDelay;
      const std::vector<std::uint8_t> unit = fixture::EncodeUnit(in);
      auto sp = DecodeUnit(unit);
      ASSERT_TRUE(sp);
      const std::size_t first = ControlStart(std::span<const std::uint8_t, 4>(unit.data(), 4));
      ASSERT_LT(first, unit.size());
      const std::vector<std::uint8_t> control(unit.begin() + std::ptrdiff_t(first), unit.end());
      EXPECT_EQ(StartDelayMs(control, first), sp->startDelayMs) << startDelay;
      EXPECT_EQ(StartDelayMs({}, unit.size()), 0) << "no sequence in the unit";
    }
  }
}

}  // namespace
}  // namespace caprel
