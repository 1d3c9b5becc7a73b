#include "shell/logic/path_ellipsis.h"

#include <gtest/gtest.h>

namespace orvane::shell {
namespace {

// One unit a character, two for a Chinese one (three UTF-8 bytes).
int Units(std::string_view text) {
  int units = 0;
  for (unsigned char ch : text) {
    if ((ch & 0xC0) == 0x80) continue;
    units += ch >= 0xE0 ? 2 : 1;
  }
  return units;
}

TEST(ShellCompactPath, KeepsTheNameAndAsMuchOfTheStartAsFits) {
  struct Case {
    const char* path;
    int width;
    const char* shown;
  };
  const Case cases[] = {
      {"C:\\clips\\a.avi", 14, "C:\\clips\\a.avi"},  // fits as it is
      {"C:\\clips\\a.avi", 13, "C:\\c...\\a.avi"},   // the start, then the name
      {"C:\\我的视频\\假期\\海边.avi", 24, "C:\\我的视频\\...\\海边.avi"},
      {"C:\\我的视频\\假期\\海边.avi", 23, "C:\\我的视频...\\海边.avi"},
      {"C:\\我的视频\\假期\\海边.avi", 22, "C:\\我的视...\\海边.avi"},  // no half character
      {"C:\\我的视频\\海边.avi", 12, "...\\海边.avi"},                    // just the name
      {"C:\\clips\\holiday_by_the_sea_001.avi", 16, "...e_sea_001.avi"},  // the name's end
      {"C:\\clips\\海边001.avi", 9, "...01.avi"},
      {"holiday_by_the_sea_001.avi", 10, "...001.avi"},  // no folder at all
      {"C:\\clips\\a.avi", 2, "..."},                 // nothing fits
  };
  for (const Case& c : cases) {
    const std::string shown = CompactPath(c.path, c.width, Units);
    EXPECT_EQ(shown, c.shown) << c.path << " in " << c.width;
    EXPECT_TRUE(Units(shown) <= c.width || shown == "...") << shown;
  }
}

}  // namespace
}  // namespace orvane::shell
