#include "shell/logic/restore_message.h"

#include <gtest/gtest.h>

namespace orvane::shell {
namespace {

TEST(ShellRestoreMessage, EachFindingInItsOwnParagraphTheQuestionLast) {
  const std::vector<KeyedText> texts = RestoreMessageTexts();
  const std::string unreadable = "These lines of the saved batch list cannot be read: 3, 9\n";
  const std::string gone = "These files of the last batch list are gone:\nE:\\a.avi\nE:\\b.avi\n\n"
                           "Keep them in the list for a later start? (No forgets them.)";
  struct Case {
    RestoreFindings findings;
    std::string text;
  };
  const Case cases[] = {
      {{}, ""},
      {{{3, 9}, "C:\\Orvane\\Batch.lst.unreadable.txt", "", {}, {}},
       unreadable + "They were set aside in C:\\Orvane\\Batch.lst.unreadable.txt"},
      {{{3, 9}, "C:\\Orvane\\Batch.lst.unreadable.txt", "Cannot write file: X (Permission denied)", {}, {}},
       unreadable + "They could not be set aside, so the saved list is left as it is: Cannot write file: X (Permission denied)"},
      {{{}, "", "", {}, {"E:\\a.avi", "E:\\b.avi"}}, gone},
      // A single refused file is named too, here.
      {{{}, "", "", {{Refusal::NotValid, "C:\\t.txt"}}, {"E:\\a.avi", "E:\\b.avi"}},
       "Error: Source file is not valid video file.\nC:\\t.txt\n\n" + gone},
  };
  for (const Case& c : cases) EXPECT_EQ(RestoreMessage(c.findings, texts), c.text);
}

TEST(ShellRestoreMessage, TextsFromALanguageFileTakeTheirPlaces) {
  std::vector<KeyedText> texts = RestoreMessageTexts();
  for (KeyedText& t : texts)
    if (t.Key == "SavedListGone") t.Text = "已丢失：";
  RestoreFindings findings;
  findings.Gone = {"E:\\a.avi"};
  EXPECT_EQ(RestoreMessage(findings, texts).rfind("已丢失：\nE:\\a.avi\n\n", 0), 0u);
}

}  // namespace
}  // namespace orvane::shell
