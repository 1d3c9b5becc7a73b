/*
 * Checks the crop and padding numbers that ComputeGeometryPlan writes into a TFileInfo for a
 * source size and a target size. Source and Target build the two inputs, PlanOf copies the results
 * out, and Wide and Tall spell out the expected plan of a source that is wider or taller in shape
 * than the target. The table holds exact integers, so a change of floating-point precision or
 * rounding shows up as a failed row. The remaining tests cover an unrecognised source and divisors
 * of zero.
 */
#include "engine/geometry.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

#include "platform/errors.h"
#include "engine/presets.h"

namespace orvane {
namespace {

// Fields default to 0, so an expected plan names only what differs from 0, and a value set by
// mistake in another field still fails the comparison.
struct Plan {
  int WideCropX = 0, WidthCropY = 0, HeightCropX = 0, PadY = 0, PadX = 0, HalfPadY = 0, HalfPadX = 0;
  int WidePadY = 0, WidePadX = 0, WidthPadY = 0, WidthPadX = 0, HeightPadY = 0, HeightPadX = 0;
  bool operator==(const Plan&) const = default;
};

// GoogleTest prints both plans through this operator when a row fails.
std::ostream& operator<<(std::ostream& os, const Plan& p) {
  return os << "{WideCropX " << p.WideCropX << ", WidthCropY " << p.WidthCropY << ", HeightCropX " << p.HeightCropX
            << ", PadY " << p.PadY << ", PadX " << p.PadX << ", HalfPadY " << p.HalfPadY << ", HalfPadX "
            << p.HalfPadX << ", WidePadY " << p.WidePadY << ", WidePadX " << p.WidePadX << ", WidthPadY "
            << p.WidthPadY << ", WidthPadX " << p.WidthPadX << ", HeightPadY " << p.HeightPadY << ", HeightPadX "
            << p.HeightPadX << "}";
}

Plan PlanOf(const TFileInfo& i) {
  // The values are matched by position with the fields of Plan. All are int, so a swapped pair
  // would compile and only show as wrong results.
  return {i.WideCropX, i.WidthCropY, i.HeightCropX, i.PadY,      i.PadX,      i.HalfPadY,  i.HalfPadX,
          i.WidePadY,  i.WidePadX,   i.WidthPadY,   i.WidthPadX, i.HeightPadY, i.HeightPadX};
}

TFileInfo Source(int w, int h) {
  TFileInfo info;
  info.Width = w;
  info.Height = h;
  // The cast avoids integer division: 320 by 240 is 1.333, not 1.
  info.Aspect = static_cast<double>(w) / h;
  // Left-overs of an earlier plan must not survive.
  info.WideCropX = info.WidthCropY = info.HeightCropX = info.PadY = info.PadX = info.HalfPadY = info.HalfPadX = 99;
  info.WidePadY = info.WidePadX = info.WidthPadY = info.WidthPadX = info.HeightPadY = info.HeightPadX = 99;
  return info;
}

ConversionSettings Target(int w, int h) {
  ConversionSettings s;
  SetTargetSize(s, w, h);
  return s;
}

// Example 1280x720 into 320x240: at 4:3 a width of 1280 calls for 960 rows, 240 are missing, so
// PadY is 120 for each side and HalfPadY 60.
Plan Wide(int padY, int halfPadY, int wideCropX, int widePadY, int heightCropX) {
  Plan p;
  p.PadY = p.WidthPadY = padY;
  p.HalfPadY = halfPadY;
  p.WideCropX = wideCropX;
  p.WidePadY = widePadY;
  p.HeightCropX = heightCropX;
  return p;
}

// Example 720x576 into 320x240: 576 rows call for 768 columns, 48 are missing, 24 a side, which
// comes out as 23 in the table. For the crop, 540 rows fit the width, 36 go, so WidthCropY is 18.
Plan Tall(int padX, int halfPadX, int widthCropY) {
  Plan p;
  p.PadX = p.HeightPadX = padX;
  p.HalfPadX = halfPadX;
  p.WidthCropY = widthCropY;
  return p;
}

struct Case {
  int w, h, tw, th;
  Plan expected;
};

// Several rows differ from plain double arithmetic: 720x576 (PadX 23, not 24) and 720x450 and 640x400
// (320/200 in extended precision lies below the double 1.6, so the wide-screen values apply).
const std::array<Case, 12> kCases = {{
    {320, 240, 320, 240, Plan{}},
    {720, 480, 320, 240, Wide(30, 15, 0, 0, 40)},
    {720, 576, 320, 240, Tall(23, 11, 18)},
    {640, 480, 320, 240, Plan{}},
    {1280, 720, 320, 240, Wide(120, 60, 64, 72, 160)},
    {480, 272, 320, 240, Wide(44, 22, 22, 27, 60)},
    {640, 400, 320, 240, Wide(40, 20, 0, 40, 54)},
    {720, 450, 320, 240, Wide(45, 22, 0, 45, 60)},
    {640, 360, 320, 240, Wide(60, 30, 32, 36, 80)},
    {720, 404, 320, 240, Wide(68, 34, 38, 40, 92)},
    {1280, 720, 320, 200, Wide(39, 19, 0, 0, 64)},
    {352, 288, 176, 128, Tall(22, 11, 16)},
}};

TEST(GeometryPlan, MatchesTheTableInExtendedPrecision) {
  for (const Case& c : kCases) {
    TFileInfo info = Source(c.w, c.h);
    ComputeGeometryPlan(info, Target(c.tw, c.th));
    EXPECT_EQ(PlanOf(info), c.expected) << c.w << "x" << c.h << " into " << c.tw << "x" << c.th;
  }
}

TEST(GeometryPlan, UnrecognisedSourceGivesAnAllZeroPlan) {
  TFileInfo info = MakeEmptyFileInfo();
  ComputeGeometryPlan(info, Target(320, 240));
  EXPECT_EQ(PlanOf(info), Plan{});
}

TEST(GeometryPlan, DivisionByZeroIsAnArithmeticError) {
  struct Bad {
    int w, h, tw, th;
  };
  // A target 40 rows high for a wider source; a target width of 0 (aspect 0) for a wider and a taller source.
  for (const Bad& b : std::array<Bad, 3>{{{1000, 100, 320, 40}, {720, 480, 0, 240}, {100, 720, 0, 240}}}) {
    TFileInfo info = Source(b.w, b.h);
    // Plain double division would quietly give infinity or NaN here, so the error has to be raised
    // on purpose.
    EXPECT_THROW(ComputeGeometryPlan(info, Target(b.tw, b.th)), ArithmeticError) << b.w << "x" << b.h;
  }
}

// The wide-screen ratio, 320/200 for a 320x240 target, becomes 320/0 at 40 rows. A source of
// aspect 1 against a target of aspect 8 must not run into that division.
TEST(GeometryPlan, TargetFortyRowsHighIsFineForATallerSource) {
  TFileInfo info = Source(100, 100);
  EXPECT_NO_THROW(ComputeGeometryPlan(info, Target(320, 40)));
}

}  // namespace
}  // namespace orvane
