/*
 * Compares the whole text for lists of refused files, line breaks included. No test here loads a
 * language file, so the expected reasons are the built-in texts.
 */
#include "shell/logic/refused_files.h"

#include <gtest/gtest.h>

namespace orvane::shell {
namespace {

// In the last case b.txt comes after x.avi yet stands under a.txt: groups follow the first file of
// each reason, and files keep their order within a group. A blank line parts the groups.
TEST(ShellRefusedFilesText, OneBoxForAllInTheirOrder) {
  const std::string notValid = "Error: Source file is not valid video file.";
  const std::string missing = "Error: Source file does not exist.";
  struct Case {
    std::vector<RefusedFile> refused;
    std::string text;
  };
  const Case cases[] = {
      {{{Refusal::NotValid, "C:\\a.txt"}}, notValid + "\nC:\\a.txt"},
      {{{Refusal::Missing, "C:\\typed.avi"}}, missing + "\nC:\\typed.avi"},
      {{{Refusal::NotValid, "C:\\a.txt"}, {Refusal::NotValid, "C:\\b.txt"}}, notValid + "\nC:\\a.txt\nC:\\b.txt"},
      {{{Refusal::NotValid, "C:\\a.txt"}, {Refusal::Missing, "C:\\x.avi"}, {Refusal::NotValid, "C:\\b.txt"}},
       notValid + "\nC:\\a.txt\nC:\\b.txt\n\n" + missing + "\nC:\\x.avi"},
  };
  for (const Case& c : cases) EXPECT_EQ(RefusedFilesNamed(c.refused), c.text);
}

// The error for b.avi contains its path and stands alone, while "MediaInfo ended" does not and
// gets the path and ": " before it.
TEST(ShellRefusedFilesText, FailedProbesGiveTheirErrors) {
  const std::vector<RefusedFile> refused = {
      {Refusal::NotValid, "C:\\a.txt"},
      {Refusal::Failed, "C:\\b.avi", "'9e12' is not a valid integer in the media information of C:\\b.avi"},
      {Refusal::Failed, "C:\\c.avi", "MediaInfo ended"},
  };
  EXPECT_EQ(RefusedFilesNamed(refused),
            "Error: Source file is not valid video file.\nC:\\a.txt\n\nError: Source file cannot be read.\n"
            "'9e12' is not a valid integer in the media information of C:\\b.avi\nC:\\c.avi: MediaInfo ended");
}

}  // namespace
}  // namespace orvane::shell
