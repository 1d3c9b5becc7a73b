/*
 * Checks the values an empty file info starts with and, at compile time, the precision of long
 * double.
 */
#include "engine/file_info.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvane {

// Stops the build where long double is no wider than double, which has 53 digits.
static_assert(std::numeric_limits<long double>::digits == 64, "geometry needs the 80-bit extended type");

TEST(EmptyFileInfo, HoldsTheDefaultsOfAnUnrecognisedFile) {
  TFileInfo e = MakeEmptyFileInfo();
  EXPECT_FALSE(e.Valid);
  EXPECT_EQ(e.Width, 0);
  EXPECT_EQ(e.Height, 0);
  EXPECT_EQ(e.FrameRate, 0.0);
  EXPECT_EQ(e.Aspect, -1.0);
  EXPECT_EQ(e.Fps, 18.0);
  EXPECT_EQ(e.Frames, 0);
  EXPECT_EQ(e.PadX, 0);
  EXPECT_TRUE(e.Format.empty());
}

}  // namespace orvane
