#include "filter/host_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "filter/ansi_text.h"

namespace {

TEST(ScriptText, NamesTheSetWithForwardSlashes) {
  struct Case { const wchar_t* title; int length; const char* text; };
  const Case cases[] = {
      {L"C:\\Movies\\film", 64, "Config(\"C:/Movies/film\")"},
      {L"C:\\Movies\\film", 10, "Config(\"C"},
      {L"C:\\Movies\\film", 1, ""},
      {L"", 64, "Config(\"\")"},
  };
  for (const Case& c : cases) {
    char buffer[80];
    std::memset(buffer, '#', sizeof buffer);
    WriteScriptText(buffer, c.length, c.title);
    EXPECT_STREQ(buffer, c.text);
    EXPECT_EQ(buffer[c.length], '#') << "wrote past the given length " << c.length;
  }
}

TEST(ScriptText, ZeroLengthWritesNothing) {
  char buffer[4] = "##";
  WriteScriptText(buffer, 0, L"C:\\a");
  EXPECT_STREQ(buffer, "##");
}

TEST(ListText, LanguageInParentheses) {
  char buffer[300];
  WriteListText(buffer, L"English");
  EXPECT_STREQ(buffer, " (English)");
}

TEST(ListText, LongNamesAreCutTo255Bytes) {
  char buffer[300];
  WriteListText(buffer, std::wstring(400, L'x'));
  EXPECT_EQ(std::string(buffer), " (" + std::string(255, 'x') + ")");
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
