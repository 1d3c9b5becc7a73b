/*
 * Checks the program's message texts: the built-in set, its replacement by a language file, and
 * the filling of placeholders. The current texts are state shared by the whole process, so the
 * fixture writes a language file to its temporary folder, switches to it, and puts the built-in
 * texts back when a test ends.
 */
#include "engine/texts.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/tests/io_temp_folder.h"

namespace orvane {
namespace {

class Texts : public testing::Test {
 protected:
  // Without this reset, a language file used by one test would still be in force when the next
  // compares Text with BuiltInText.
  ~Texts() override { UseBuiltInTexts(); }
  void Use(const std::string& lines) { UseTexts(IniFile(folder_.Write("Language", "\xEF\xBB\xBF" + lines))); }
  io_test::TempFolder folder_;
};

TEST_F(Texts, EveryTextHasItsOwnKeyAndWords) {
  std::set<std::string, std::less<>> keys;
  for (int i = 0; i < static_cast<int>(TextId::Count); ++i) {
    const auto id = static_cast<TextId>(i);
    // insert reports false in second when the key is already in the set, so two ids sharing a key
    // fail here.
    EXPECT_TRUE(keys.insert(std::string(TextKey(id))).second) << TextKey(id);
    EXPECT_FALSE(BuiltInText(id).empty()) << TextKey(id);
    EXPECT_EQ(Text(id), BuiltInText(id));
  }
  EXPECT_EQ(TextKey(TextId::VirtualDubMissing), "VirtualDubMissing");
}

TEST_F(Texts, ALanguageFileReplacesByKeyAndEachFileStartsFromTheBuiltInTexts) {
  // The same key stands in two sections, and only the one in [texts] may count. Section and key
  // are written in other letter case than in the second file and must still match.
  Use("[Font]\r\nSizeOdd=not this\r\n[texts]\r\nsizeodd=错误：视频宽度和高度必须是偶数。\r\nSizeZero=\r\n"
      "ProcessingFile=\"正在处理文件: %d / %d ... \"\r\n");
  EXPECT_EQ(Text(TextId::SizeOdd), "错误：视频宽度和高度必须是偶数。");
  EXPECT_EQ(Text(TextId::SizeZero), BuiltInText(TextId::SizeZero));  // an empty value shows no empty box
  EXPECT_EQ(Text(TextId::ProcessingFile, {2, 13}), "正在处理文件: 2 / 13 ... ");
  EXPECT_EQ(Text(TextId::HelpMissing), "Error: Help file was not found.");

  // This file has no SizeOdd, so that text must fall back to the built-in one and not keep the
  // words of the file before.
  Use("[Texts]\r\nHelpMissing=找不到帮助文件。\r\n");
  EXPECT_EQ(Text(TextId::SizeOdd), BuiltInText(TextId::SizeOdd));  // not the last file's
  EXPECT_EQ(Text(TextId::HelpMissing), "找不到帮助文件。");
  UseBuiltInTexts();
  EXPECT_EQ(Text(TextId::HelpMissing), BuiltInText(TextId::HelpMissing));
}

TEST_F(Texts, PlaceholdersTakeTheArgumentsInTurn) {
  struct Case {
    std::string format;
    std::initializer_list<TextArg> args;
    std::string text;
  };
  const Case cases[] = {
      {"%d / %d ... ", {3, 120}, "3 / 120 ... "},
      {"Exit %s, Are you sure ?", {"Orvane 3.5.0"}, "Exit Orvane 3.5.0, Are you sure ?"},
      {"%s: 100%% %d", {"a", 7}, "a: 100% 7"},
      {"%d of %d", {5}, "5 of %d"},                 // a placeholder without its argument stays
      {"no place", {"dropped"}, "no place"},        // an argument without a place is dropped
      {"%s and %s", {"C:\\%s\\", "b"}, "C:\\%s\\ and b"},  // an argument is never read as a format
      {"% %x 50%", {"a"}, "% %x 50%"},
  };
  for (const Case& c : cases) {
    // The quotes must not show up in the text, while the blank at the end of a format such as "%d
    // / %d ... " must survive.
    Use("[Texts]\r\nWelcome=\"" + c.format + "\"\r\n");
    EXPECT_EQ(Text(TextId::Welcome, c.args), c.text) << c.format;
  }
}

}  // namespace
}  // namespace orvane
