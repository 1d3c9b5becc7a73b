/*
 * Checks which help document is picked for a language: the named one when it is a plain .rtf file
 * name found in the application folder, otherwise Readme_CHT.rtf.
 */
#include "shell/logic/help_document.h"

#include <gtest/gtest.h>

#include "engine/tests/io_temp_folder.h"

namespace orvane::shell {
namespace {

TEST(ShellHelpDocument, TheLanguagesDocumentWhenTheFolderHoldsItElseTheTraditionalOne) {
  io_test::TempFolder folder;
  folder.Write("Readme_CHT.rtf", "{\\rtf1}");
  folder.Write("Readme_CHS.rtf", "{\\rtf1}");
  folder.Write("Setup.exe", "MZ");
  const std::string app = folder / "";
  struct Case {
    const char* named;
    const char* opened;
  };
  // Setup.exe and Readme_CHS.rtf both exist here, so being present is not enough: wrong extensions
  // and names carrying a path fall back too.
  const Case cases[] = {
      {"Readme_CHS.rtf", "Readme_CHS.rtf"},
      {"Readme_ENG.rtf", "Readme_CHT.rtf"},  // not shipped in this folder
      {"Setup.exe", "Readme_CHT.rtf"},       {"..\\Readme_CHS.rtf", "Readme_CHT.rtf"},
      {"C:Readme_CHS.rtf", "Readme_CHT.rtf"}, {"", "Readme_CHT.rtf"},
  };
  for (const Case& c : cases) EXPECT_EQ(HelpDocumentPath(app, c.named), app + c.opened) << c.named;
}

}  // namespace
}  // namespace orvane::shell
