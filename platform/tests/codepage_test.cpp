#include "platform/codepage.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace orvane::platform {
namespace {

// The POSIX build converts through the code page a test picks; the Windows build always uses the
// system's (GetACP), so there only the rows of that code page run.
bool UseCodePage(int codePage) {
  SetAnsiCodePage(codePage);
  return AnsiCodePage() == codePage;
}

struct RestoreCodePage {
  int saved = AnsiCodePage();
  ~RestoreCodePage() { SetAnsiCodePage(saved); }
};

struct RoundTrip {
  int codePage;
  const char* utf8;
  std::string ansi;
};

const RoundTrip kRoundTrips[] = {
    {936, "", ""},
    {936, "D:\\Video\\a.avi", "D:\\Video\\a.avi"},
    {936, "中文", "\xD6\xD0\xCE\xC4"},
    {936, "乗\\", "\x81\x5C\\"},  // the second byte of 乗 is a backslash
    {936, "表\\乗", "\xB1\xED\\\x81\x5C"},
    {936, "€", "\x80"},
    {950, "中文", "\xA4\xA4\xA4\xE5"},
    {1252, "Vidéo €", "Vid\xE9o \x80"},
};

TEST(CodePage, RoundTrips) {
  RestoreCodePage restore;
  int ran = 0;
  for (const RoundTrip& c : kRoundTrips) {
    if (!UseCodePage(c.codePage)) continue;
    SCOPED_TRACE(std::to_string(c.codePage) + " " + c.utf8);
    EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi);
    EXPECT_EQ(AnsiToUtf8(c.ansi), c.utf8);
    EXPECT_TRUE(IsAnsiRepresentable(c.utf8));
    ++ran;
  }
  if (ran == 0) GTEST_SKIP() << "no rows for code page " << AnsiCodePage();
}

TEST(CodePage, CharactersWithoutAFormAreRefused) {
  RestoreCodePage restore;
  const struct {
    int codePage;
    const char* utf8;
  } cases[] = {
      {936, "\xF0\x9F\x98\x80"},  // an emoji
      {936, "한"},
      {936, "a\xE2\x84\xAB"},     // ANGSTROM SIGN: no best-fit stand-in either
      {950, "乗"},
      {1252, "中"},
      {1252, "\xC4\x81"},         // ā: not turned into a
  };
  int ran = 0;
  for (const auto& c : cases) {
    if (!UseCodePage(c.codePage)) continue;
    SCOPED_TRACE(std::to_string(c.codePage) + " " + c.utf8);
    EXPECT_FALSE(IsAnsiRepresentable(c.utf8));
    try {
      Utf8ToAnsi(c.utf8);
      ADD_FAILURE();
    } catch (const ConversionError& e) {
      EXPECT_NE(std::string(e.what()).find(std::to_string(c.codePage)), std::string::npos) << e.what();
    }
    ++ran;
  }
  if (ran == 0) GTEST_SKIP() << "no rows for code page " << AnsiCodePage();
}

TEST(CodePage, InvalidInputIsRefused) {
  RestoreCodePage restore;
  if (UseCodePage(936)) {
    EXPECT_THROW(AnsiToUtf8("ab\x81"), ConversionError);  // lead byte cut off at the end
    EXPECT_THROW(AnsiToUtf8("\x81\x20"), ConversionError);
  }
  EXPECT_THROW(Utf8ToAnsi("\xC3"), ConversionError);  // not UTF-8
  EXPECT_FALSE(IsAnsiRepresentable("\xC3"));
}

}  // namespace
}  // namespace orvane::platform
