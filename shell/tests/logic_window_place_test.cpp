/*
 * Writes small Config.ini files into scratch folders and reads them through IniFile, taking 427 x
 * 491 and six columns as the design. Faulty sizes and columns must read as an untouched
 * WindowPlace, and a written place must come back equal.
 */
#include "shell/logic/window_place.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/text.h"
#include "platform/tests/scratch_folder.h"

namespace orvane::shell {
namespace {

std::string WriteConfig(const testing::ScratchFolder& dir, const std::string& text) {
  // Binary mode keeps each "\r\n" as given, and the unnamed stream closes here, so the file can be
  // read on return.
  std::ofstream(dir.path() / "Config.ini", std::ios::binary) << text;
  return PathToUtf8(dir.path() / "Config.ini");
}

TEST(ShellWindowPlace, ReadsWhatWasWrittenAndTheDesignForWhatDoesNotRead) {
  struct Case {
    const char* section;
    WindowPlace place;
  };
  // The design size itself is accepted, and widths of 0 are valid. The blanks around the zeros
  // must be trimmed before ReadColumns sees them, as from_chars skips none.
  const Case cases[] = {
      {"", {}},
      {"Width=800\r\nHeight=600\r\nMaximized=1\r\nColumns=150,50,70,60,80,90\r\n",
       {800, 600, true, {150, 50, 70, 60, 80, 90}}},
      {"Width=427\r\nHeight=491\r\nColumns= 0,0,0,0,0,0 \r\n", {427, 491, false, {0, 0, 0, 0, 0, 0}}},
      // Smaller than designed, too large, no number; five or seven columns, a bad one.
      {"Width=300\r\nHeight=600\r\n", {}},
      {"Width=800\r\nHeight=20000\r\n", {}},
      {"Width=wide\r\nHeight=600\r\n", {}},
      {"Columns=150,50,70,60,80\r\n", {}},
      {"Columns=150,50,70,66,74,90\r\n", {}},  // as designed before the columns fitted
      {"Columns=150,50,70,60,80,90,10\r\n", {}},
      {"Columns=150,50,70,-60,80,90\r\n", {}},
      {"Columns=150,50,70,60,80,90,\r\n", {}},
      {"Columns=150,,70,60,80,90\r\n", {}},
  };
  for (const Case& c : cases) {
    testing::ScratchFolder dir("orvane-window-place");
    IniFile config(WriteConfig(dir, std::string("[Config]\r\nVolume=100\r\n[Window]\r\n") + c.section));
    EXPECT_EQ(ReadWindowPlace(config, 427, 491, 6), c.place) << c.section;
  }

  testing::ScratchFolder dir("orvane-window-place");
  const std::string path = WriteConfig(dir, "");
  const WindowPlace place{900, 700, true, {200, 40, 60, 50, 70, 80}};
  IniFile config(path);
  for (const IniEntry& e : WindowPlaceEntries(place)) config.WriteString(e.Section, e.Key, e.Value);
  // A second IniFile on the same path proves that the values reached the file and not just the
  // object that wrote them.
  EXPECT_EQ(ReadWindowPlace(IniFile(path), 427, 491, 6), place);
}

}  // namespace
}  // namespace orvane::shell
