#include "filter/host_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "filter/ansi_text.h"

namespace {

TEST(ScriptText, NamesTheSetWithForwardSlashes) {
  struct Case { const wchar_t* title; int length; const char* text; bool written; };
  const Case cases[] = {
      {L"C:\\Movies\\film", 64, "Config(\"C:/Movies/film\")", true},
      {L"C:\\Movies\\film", 25, "Config(\"C:/Movies/film\")", true},  // just fits, with its end
      {L"C:\\Movies\\film", 24, "", false},  // a cut path would not open again
      {L"C:\\Movies\\film", 1, "", false},
      {L"", 64, "Config(\"\")", true},
  };
  for (const Case& c : cases) {
    char buffer[80];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(WriteScriptText(buffer, c.length, c.title, L"", std::nullopt), c.written) << c.length;
    EXPECT_STREQ(buffer, c.text);
    EXPECT_EQ(buffer[c.length], '#') << "wrote past the given length " << c.length;
  }
}

TEST(ScriptText, ZeroLengthWritesNothing) {
  char buffer[4] = "##";
  EXPECT_FALSE(WriteScriptText(buffer, 0, L"C:\\a", L"C:\\a.idx", std::nullopt));
  EXPECT_STREQ(buffer, "##");
}

TEST(ScriptText, SettingsMakeTheFourArgumentForm) {
  EXPECT_EQ(ScriptText("C:/a", SubtitleSettings{2, -1500, 60}), "Config(\"C:/a\", 2, -1500, 60)");
  EXPECT_EQ(ScriptText("C:/a", std::nullopt), "Config(\"C:/a\")");
}

// GBK bytes: 籠 is BB 5C, 運 DF 5C; 字 (D7 D6) has no backslash byte.
TEST(ScriptText, EveryBackslashByteIsEscaped) {
  EXPECT_EQ(ScriptText("D:/\xBB\x5C\xDF\x5C/\xD7\xD6", std::nullopt),
            "Config(\"D:/\xBB\x5C\x5C\xDF\x5C\x5C/\xD7\xD6\")");
}

// Paths past 255 bytes are kept whole wherever the buffer takes them.
TEST(ScriptText, LongPathsAreWholeOrNotWritten) {
  const std::wstring title = L"C:\\" + std::wstring(300, L'x');
  const std::string whole = "Config(\"C:/" + std::string(300, 'x') + "\", 1, 0, 100)";
  std::string buffer(4096, '#');
  ASSERT_TRUE(WriteScriptText(buffer.data(), int(buffer.size()), title, L"", SubtitleSettings{1, 0, 100}));
  EXPECT_EQ(std::string(buffer.c_str()), whole);
  EXPECT_FALSE(WriteScriptText(buffer.data(), int(whole.size()), title, L"", SubtitleSettings{1, 0, 100}));
  EXPECT_EQ(buffer[0], '\0');
}

#if defined(_WIN32)
// Thai and Hangul lie outside both the Western and the Chinese ANSI code pages: the
// text names the index file by its short form, which opens the same file.
TEST(ScriptText, ATitleOutsideTheCodePageIsNamedByItsIndexFilesShortForm) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(testing::TempDir()) / L"字幕ก한";
  fs::create_directories(folder);
  const fs::path title = folder / L"ก한", file = folder / L"ก한.idx";
  std::ofstream(file).put('\n');
  std::string buffer(1024, '#');
  ASSERT_TRUE(WriteScriptText(buffer.data(), int(buffer.size()), title.wstring(), file.wstring(), std::nullopt));
  const std::string text = buffer.c_str();
  ASSERT_EQ(text.substr(0, 8), "Config(\"");
  std::string path;
  for (std::size_t i = 8; i + 2 < text.size(); ++i) path += text[i] == '\\' ? text[++i] : text[i];
  EXPECT_EQ(path.find('?'), std::string::npos) << text;
  EXPECT_TRUE(fs::equivalent(fs::path(EightBitToWide(path)), file)) << text;

  // No file, no short form: nothing is written.
  EXPECT_FALSE(WriteScriptText(buffer.data(), int(buffer.size()), (folder / L"없음").wstring(),
                               (folder / L"없음.idx").wstring(), std::nullopt));
  EXPECT_EQ(buffer[0], '\0');
  fs::remove_all(folder);
}
#endif

TEST(ListText, LanguageInParentheses) {
  char buffer[300];
  WriteListText(buffer, L"English");
  EXPECT_STREQ(buffer, " (English)");
}

// Within the 80 bytes a host is sure to leave, a character never split.
TEST(ListText, LongNamesAreCutToTheSmallestBufferAHostGives) {
  const std::string chinese = WideTo8Bit(L"中", 8);  // three bytes natively, two in GBK
  const std::size_t fit = (kListTextBuffer - 4) / chinese.size();
  struct Case {
    std::wstring name;
    std::string text;
  } cases[] = {
      {std::wstring(400, L'x'), " (" + std::string(76, 'x') + ")"},
      {std::wstring(76, L'x'), " (" + std::string(76, 'x') + ")"},
      {std::wstring(100, L'中'), [&] {
         std::string t = " (";
         for (std::size_t i = 0; i < fit; ++i) t += chinese;
         return t + ")";
       }()},
  };
  for (const Case& c : cases) {
    char buffer[128];
    std::memset(buffer, '#', sizeof buffer);
    WriteListText(buffer, c.name);
    EXPECT_EQ(std::string(buffer), c.text);
    EXPECT_LE(std::strlen(buffer) + 1, kListTextBuffer);
    EXPECT_EQ(buffer[kListTextBuffer], '#');
  }
}

#if !defined(_WIN32)
// Natively the 8-bit text is UTF-8.
TEST(EightBitText, Utf8BothWays) {
  EXPECT_EQ(WideTo8Bit(L"字幕 é", 255), "\xE5\xAD\x97\xE5\xB9\x95 \xC3\xA9");
  EXPECT_EQ(EightBitToWide("\xE5\xAD\x97\xE5\xB9\x95/\xF0\x9F\x98\x80"), L"字幕/\U0001F600");
}

TEST(EightBitText, CutsBeforeACharacterThatDoesNotFit) {
  EXPECT_EQ(WideTo8Bit(L"ab字", 4), "ab");
  EXPECT_EQ(WideTo8Bit(L"ab字", 5), "ab\xE5\xAD\x97");
}

TEST(EightBitText, MalformedBytesBecomeReplacementCharacters) {
  EXPECT_EQ(EightBitToWide("a\xFF" "b\xE5\xAD"), L"a\uFFFDb\uFFFD\uFFFD");
  EXPECT_EQ(EightBitToWide("\xC0\xAF"), L"\uFFFD\uFFFD");  // overlong "/"
}
#endif

}  // namespace
