/*
 * Checks how a list of source paths is saved, read back and repaired. WriteSavedList and
 * ReadSavedList are tested as a pair, then reading alone on bytes from other editors, where each
 * line ends up either in Paths or, by its number, in Unreadable. SetAsideLines stores such
 * unreadable lines in a separate file. EntriesGone and WithHeldEntries work on lists in memory:
 * the first picks out entries whose files are missing, the second merges them into the current
 * rows for the next save.
 */
#include "engine/saved_list.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "engine/files.h"
#include "engine/text.h"
#include "platform/codepage.h"
#include "platform/tests/scratch_folder.h"
#include "engine/tests/utf16_text.h"

namespace orvane {
namespace {

using io_test::Utf16File;

class SavedListFile : public ::testing::Test {
 protected:
  testing::ScratchFolder scratch_{"orvane-saved-list"};
  std::string path_ = PathToUtf8(scratch_.path() / "Batch.lst");
};

TEST_F(SavedListFile, PathsGoOneALineAfterAByteOrderMarkAndComeBackInOrder) {
  // The first path comes again at the end: duplicates are kept, and so is the order.
  const std::vector<std::string> sources = {"C:\\Videos\\a.mp4", "D:\\\xE7\x89\x87\xE6\xAE\xB5 \xC3\xBC.avi",
                                            "C:\\Videos\\a.mp4"};
  WriteSavedList(path_, sources);
  // The literal is split after the mark because C is a hexadecimal digit and would otherwise be
  // taken into the \xBF escape.
  EXPECT_EQ(ReadWholeFile(path_),
            "\xEF\xBB\xBF" "C:\\Videos\\a.mp4\r\nD:\\\xE7\x89\x87\xE6\xAE\xB5 \xC3\xBC.avi\r\nC:\\Videos\\a.mp4\r\n");
  EXPECT_EQ(ReadSavedList(path_).Paths, sources);
}

TEST_F(SavedListFile, AnEmptyListRemovesTheFileAndNoFileIsAnEmptyList) {
  WriteSavedList(path_, {"a.avi"});
  // Saving no paths deletes the file instead of leaving one that holds just the mark.
  WriteSavedList(path_, {});
  EXPECT_FALSE(FileExists(path_));
  EXPECT_TRUE(ReadSavedList(path_).Paths.empty());
  WriteSavedList(path_, {});  // nothing to remove
  // A folder of that name is not ours.
  std::filesystem::create_directory(PathFromUtf8(path_));
  WriteSavedList(path_, {});
  EXPECT_TRUE(FolderExists(path_));
}

TEST_F(SavedListFile, LinesEditedByHandAreRead) {
  WriteFileReplacing(path_, "a.avi\n\r\nb.avi");  // no mark, bare line ends, a blank line, no last end
  EXPECT_EQ(ReadSavedList(path_).Paths, (std::vector<std::string>{"a.avi", "b.avi"}));
}

TEST_F(SavedListFile, AFileThatCannotBeWrittenIsAnErrorAndTheOldOneStays) {
  WriteSavedList(path_, {"a.avi"});
  // The parent folder does not exist and is not created by the write, which is what makes it fail.
  const std::string blocked = PathToUtf8(scratch_.path() / "no such folder" / "Batch.lst");
  EXPECT_THROW(WriteSavedList(blocked, {"b.avi"}), FileError);
  EXPECT_EQ(ReadSavedList(path_).Paths, std::vector<std::string>{"a.avi"});
}


// A Chinese name in the code page the tests run under, as an "ANSI" editor saves it.
struct AnsiName {
  std::string utf8, ansi;
  const char* undecodable;  // bytes with no reading there, or null
};

// In code page 936 the two Chinese characters take two bytes each, in 1252 the accented letter is
// the single byte E9. Under another code page the name is plain ASCII, so the cases built on it
// still hold but test no conversion.
AnsiName AnsiNameHere() {
  if (platform::AnsiCodePage() == 936) return {"D:\\视频.avi", "D:\\\xCA\xD3\xC6\xB5.avi", "D:\\\xFF.avi"};
  if (platform::AnsiCodePage() == 1252) return {"D:\\Vidéo.avi", "D:\\Vid\xE9o.avi", nullptr};
  return {"D:\\a.avi", "D:\\a.avi", nullptr};
}

TEST_F(SavedListFile, EveryLineThatReadsInSomeFormComesBackAndTheRestIsNamedByLine) {
  const AnsiName ansi = AnsiNameHere();
  const std::string longName = "C:\\" + std::string(100000, 'x') + ".avi";
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> paths;
    std::vector<int> unreadable;
  };
  // Each line is judged on its own, so one bad line costs only itself. Numbers start at 1 and
  // count blank lines, hence 3 for the control character. The NUL case passes its length, 14,
  // because the literal would otherwise end at its first NUL. It is split at the newline byte,
  // which leaves the NUL after that byte as a second unreadable line.
  std::vector<Case> cases = {
      {"UTF-8 with its mark, an ANSI line among them", "\xEF\xBB\xBF" "a.avi\r\n" + ansi.ansi + "\r\n\xE8\xA7\x86.avi\r\n",
       {"a.avi", ansi.utf8, "\xE8\xA7\x86.avi"}, {}},
      {"without a mark, all ANSI", ansi.ansi + "\r\n" + ansi.ansi + "\r\n", {ansi.utf8, ansi.utf8}, {}},
      {"a control character, after a blank line", "a.avi\r\n\r\nb\tc.avi\r\nd.avi\r\n", {"a.avi", "d.avi"}, {3}},
      {"a stray NUL: UTF-16 without its mark", std::string("a\0.\0a\0v\0i\0\r\0\n\0", 14), {}, {1, 2}},
      {"a 100,000-character line", longName + "\r\nb.avi", {longName, "b.avi"}, {}},
      {"UTF-16 little-endian", Utf16File(u"a.avi\r\n视频.avi\r\n", false), {"a.avi", "视频.avi"}, {}},
      {"UTF-16 big-endian, bare line ends", Utf16File(u"a.avi\n视频.avi\nb.avi", true), {"a.avi", "视频.avi", "b.avi"}, {}},
      {"UTF-16 with a lone surrogate", Utf16File(u"a.avi\r\n\xD800.avi\r\nb.avi\r\n", true), {"a.avi", "b.avi"}, {2}},
  };
  if (ansi.undecodable)
    cases.push_back({"a line in no form", "a.avi\r\n" + std::string(ansi.undecodable) + "\r\nb.avi\r\n", {"a.avi", "b.avi"}, {2}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFileReplacing(path_, c.bytes);
    const SavedList read = ReadSavedList(path_);
    EXPECT_EQ(read.Paths, c.paths);
    // Only the line numbers are compared here, not the bytes kept with them.
    std::vector<int> lines;
    for (const auto& u : read.Unreadable) lines.push_back(u.Line);
    EXPECT_EQ(lines, c.unreadable);
  }
}

TEST_F(SavedListFile, LinesSetAsideKeepTheirBytesAndAddUp) {
  const std::string aside = PathToUtf8(scratch_.path() / "aside.txt");
  SetAsideLines(aside, {{2, "b\tc.avi"}, {7, "\xFF.avi"}});
  // An empty set must leave the file as it is, since the next call appends to it. The line numbers
  // passed in are not written, only the bytes and a line end.
  SetAsideLines(aside, {});
  SetAsideLines(aside, {{1, "d\x01.avi"}});
  EXPECT_EQ(ReadWholeFile(aside), "b\tc.avi\r\n\xFF.avi\r\nd\x01.avi\r\n");
}

TEST(HeldEntries, GoBackBeforeTheirNextEntryOrToTheirPlaces) {
  // Read as a, gone1, gone2, b, gone3, with the files of a and b there.
  const std::vector<HeldEntry> held = EntriesGone({"a", "gone1", "gone2", "b", "gone3"}, {true, false, false, true, false});
  ASSERT_EQ(held.size(), 3u);
  // Place is the entry's index in the list as read, counted from 0. Next is the following entry
  // whose file is there, so gone2 has b, and gone3, with nothing after it, has an empty one.
  EXPECT_EQ(held[0].Place, 1u);
  EXPECT_EQ(held[1].Next, "b");
  EXPECT_EQ(held[2].Next, "");
  struct Case {
    std::vector<std::string> rows, saved;
  };
  // An entry goes before its Next while that row exists, and otherwise to its Place or the end of
  // a shorter list. With rows c, b, a, gone1 and gone2 go before b, while gone3 has no Next and
  // takes index 4, ahead of a.
  const Case cases[] = {
      {{"a", "b"}, {"a", "gone1", "gone2", "b", "gone3"}},  // saved as read while the rows stay
      {{"b"}, {"gone1", "gone2", "b", "gone3"}},              // the row before them removed
      {{"a"}, {"a", "gone1", "gone2", "gone3"}},              // the row after them removed
      {{}, {"gone1", "gone2", "gone3"}},
      // Rows added after: the last one keeps its index.
      {{"a", "b", "c", "d", "e"}, {"a", "gone1", "gone2", "b", "gone3", "c", "d", "e"}},
      {{"c", "b", "a"}, {"c", "gone1", "gone2", "b", "gone3", "a"}},
      // Added again once it was there: saved once, where the row stands.
      {{"a", "b", "gone3", "gone1"}, {"a", "gone2", "b", "gone3", "gone1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WithHeldEntries(c.rows, held), c.saved) << ::testing::PrintToString(c.rows);
  EXPECT_EQ(WithHeldEntries({"a"}, {}), std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace orvane
