#include "shell/logic/chosen_files.h"

#include <gtest/gtest.h>

namespace orvane::shell {
namespace {

TEST(ShellChosenFiles, NamesJoinTheFolderAndFullPathsStandAsTheyAre) {
  struct Case {
    std::vector<std::string> parts, files;
  };
  const Case cases[] = {
      {{}, {}},
      {{"C:\\clips\\a.avi"}, {"C:\\clips\\a.avi"}},
      {{"C:\\clips", "a.avi", "b 二.avi"}, {"C:\\clips\\a.avi", "C:\\clips\\b 二.avi"}},
      {{"C:\\", "a.avi", "b.avi"}, {"C:\\a.avi", "C:\\b.avi"}},
      // Quoted full paths typed into the name box, from other folders than the one shown.
      {{"C:\\clips", "D:\\我的视频\\a.avi", "e:/b.avi", "\\\\server\\share\\c.avi", "d.avi"},
       {"D:\\我的视频\\a.avi", "e:/b.avi", "\\\\server\\share\\c.avi", "C:\\clips\\d.avi"}},
      // Not full paths: a name starting with a drive-like letter, a folder-relative name.
      {{"C:\\clips", "a:b.avi", "sub\\c.avi"}, {"C:\\clips\\a:b.avi", "C:\\clips\\sub\\c.avi"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ChosenFiles(c.parts), c.files) << ::testing::PrintToString(c.parts);
}

}  // namespace
}  // namespace orvane::shell
