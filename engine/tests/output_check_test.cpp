/*
 * Checks both halves of the test on a finished conversion: ExpectedOutput works out picture size,
 * frame count and tolerance from the settings and the source, and CheckOutput compares an AVI on
 * disk with such an expectation. The first half needs only records in memory; the second writes
 * small AVI files made to shape. A frame count of -1 stands for a length that is not known, and 0
 * for a range that leaves nothing.
 */
#include "engine/output_check.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/file_info.h"
#include "engine/presets.h"
#include "platform/tests/scratch_folder.h"
#include "testing/avi_bytes.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

TFileInfo Source(std::int32_t width, std::int32_t height, std::int32_t frames, double fps) {
  TFileInfo info = MakeEmptyFileInfo();
  info.Valid = true;
  info.Width = width;
  info.Height = height;
  info.Frames = frames;
  info.Fps = fps;
  return info;
}

TEST(ExpectedOutput, ThePictureAndLengthTheJobAsksFor) {
  ConversionSettings base;
  base.cbResize = 0;
  base.cbFPS = "20.000";
  SetTargetSize(base, 320, 240);
  struct Case {
    const char* what;
    std::function<void(ConversionSettings&)> change;
    TFileInfo source;
    std::int32_t width, height;
    std::int64_t frames;
  };
  // The usual source has 250 frames at 25 per second, so 10 seconds, which make 200 frames at 20
  // per second. Offsets of 2 and 3 seconds leave 5 seconds, so 100 frames; an offset of one minute
  // leaves none. At 29.970 the product is 299.7 and is cut to 299.
  const Case cases[] = {
      {"the target size at the target rate", [](ConversionSettings&) {}, Source(640, 360, 250, 25), 320, 240, 200},
      {"a quarter turn swaps it", [](ConversionSettings& s) { s.cbRotate = true; }, Source(640, 360, 250, 25), 240,
       320, 200},
      {"the range's offsets are left out",
       [](ConversionSettings& s) {
         s.dtpStartOffset = {0, 0, 2};
         s.dtpEndOffset = {0, 0, 3};
       },
       Source(640, 360, 250, 25), 320, 240, 100},
      {"a range longer than the source asks for nothing", [](ConversionSettings& s) { s.dtpEndOffset = {0, 1, 0}; },
       Source(640, 360, 250, 25), 320, 240, 0},
      {"no resize mode: the stored picture", [](ConversionSettings& s) { s.cbResize = -1; }, Source(640, 360, 250, 25),
       640, 360, 200},
      {"a source already at the target size", [](ConversionSettings& s) { s.cbResize = -1; },
       Source(320, 240, 250, 25), 320, 240, 200},
      {"an NTSC rate truncates", [](ConversionSettings& s) { s.cbFPS = "29.970"; }, Source(640, 360, 250, 25), 320,
       240, 299},
      {"a source of no known length", [](ConversionSettings&) {}, Source(640, 360, 0, 25), 320, 240, -1},
  };
  for (const Case& c : cases) {
    // Changes go into a fresh copy, so one case's offsets or rotation do not reach the next.
    ConversionSettings s = base;
    c.change(s);
    const OutputExpectation e = ExpectedOutput(s, c.source);
    EXPECT_EQ(e.Width, c.width) << c.what;
    EXPECT_EQ(e.Height, c.height) << c.what;
    EXPECT_EQ(e.Frames, c.frames) << c.what;
  }
  // One second at the target rate, at least two frames.
  ConversionSettings slow = base;
  slow.cbFPS = "1.000";
  EXPECT_EQ(ExpectedOutput(base, Source(640, 360, 250, 25)).Tolerance, 20);
  EXPECT_EQ(ExpectedOutput(slow, Source(640, 360, 250, 25)).Tolerance, 2);
}

TEST(CheckOutput, TheLengthMayDifferByTheToleranceAndNoMore) {
  testing::ScratchFolder scratch("orvane-check");
  const fs::path path = scratch.path() / "out.avi";
  // 200 frames with a tolerance of 20 accept 180 to 220, both ends included; the cases sit on
  // those ends and one frame beyond them.
  const OutputExpectation expected{320, 240, 200, 20};
  struct Case {
    std::uint32_t frames;
    std::int32_t width;
    OutputFault fault;
  } cases[] = {
      {200, 320, OutputFault::None},     {180, 320, OutputFault::None},    {220, 320, OutputFault::None},
      {179, 320, OutputFault::TooShort}, {221, 320, OutputFault::TooLong}, {200, 336, OutputFault::OtherSize},
  };
  for (const Case& c : cases) {
    testing::AviShape shape;
    shape.Frames = c.frames;
    shape.Width = c.width;
    shape.FrameBytes = 2;
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // CheckOutput opens it. Truncating matters because the same path serves each case and a
    // shorter file may follow a longer one.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << testing::AviBytes(shape);
    const OutputCheck check = CheckOutput(path, expected);
    EXPECT_EQ(check.Fault, c.fault) << c.frames << " frames, " << c.width << " wide";
    EXPECT_EQ(check.Frames, c.frames);
    EXPECT_EQ(check.Width, c.width);
  }
  // Nothing asked beyond a finished AVI.
  EXPECT_EQ(CheckOutput(path, {}).Fault, OutputFault::None);
}

}  // namespace
}  // namespace orvane
