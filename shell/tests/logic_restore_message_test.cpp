/*
 * Checks the message shown after a saved batch list is restored: unreadable lines, refused files
 * and files that are gone each form a paragraph, and without findings the text is empty.
 */
#include "shell/logic/restore_message.h"

#include <gtest/gtest.h>

#include "engine/files.h"
#include "engine/text.h"
#include "engine/texts.h"
#include "platform/tests/scratch_folder.h"

namespace orvane::shell {
namespace {

TEST(ShellRestoreMessage, EachFindingInItsOwnParagraphTheQuestionLast) {
  const std::string unreadable = "These lines of the saved batch list cannot be read: 3, 9\n";
  const std::string gone = "These files of the last batch list are gone:\nE:\\a.avi\nE:\\b.avi\n\n"
                           "Keep them in the list for a later start? (No forgets them.)";
  struct Case {
    RestoreFindings findings;
    std::string text;
  };
  // The third case differs from the second only in its error text, which replaces the sentence
  // about where the lines were set aside. The keep question belongs to the missing files, so it
  // appears only when there are some.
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
  for (const Case& c : cases) EXPECT_EQ(RestoreMessage(c.findings), c.text);
}

TEST(ShellRestoreMessage, TextsFromALanguageFileTakeTheirPlaces) {
  testing::ScratchFolder scratch{"orvane-restore-message"};
  const std::string path = PathToUtf8(scratch.path() / "Test");
  // The file starts with a UTF-8 byte order mark, which must not hide the [Texts] section behind
  // it.
  WriteFileReplacing(path, "\xEF\xBB\xBF[Texts]\r\nSavedFilesGone=已丢失：\r\nSavedListKeep=保留？\r\n");
  UseTexts(IniFile(path));
  RestoreFindings findings;
  findings.Gone = {"E:\\a.avi"};
  EXPECT_EQ(RestoreMessage(findings), "已丢失：\nE:\\a.avi\n\n保留？");
  // The texts are shared by the whole process, so later tests need the built-in ones back.
  UseBuiltInTexts();
}

}  // namespace
}  // namespace orvane::shell
