/*
 * Checks the text conversions against one table of UTF-8 and UTF-16 pairs, run in both directions,
 * and then against malformed input. The conversions tested here are the strict ones: input that
 * does not decode must throw ConversionError, not come back altered. Paths and ASCII lower-casing
 * are tested with names holding multi-byte characters, whose bytes must come through unchanged.
 */
#include "engine/text.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace orvane {
namespace {

struct TextCase {
  const char* utf8;
  std::u16string utf16;
};

const TextCase kTexts[] = {
    {"", u""},
    {"abc", u"abc"},
    {"D:\\视频\\片.avi", u"D:\\视频\\片.avi"},
    {"\xC3\xA9", u"\u00E9"},                  // two bytes
    {"\xEF\xBF\xBF", u"\uFFFF"},              // last of the basic plane
    {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},    // needs a surrogate pair
    {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},    // highest code point
};

TEST(Text, Utf8AndUtf16AndWideRoundTrip) {
  for (const TextCase& c : kTexts) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
    EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
    // The units of a wide string can be compared with the table only where wchar_t has 16 bits.
    // Elsewhere the way back to UTF-8 and the length check after the loop cover it.
    std::wstring wide = Utf8ToWide(c.utf8);
    if constexpr (sizeof(wchar_t) == 2) {
      EXPECT_EQ(wide, std::wstring(c.utf16.begin(), c.utf16.end()));
    }
    EXPECT_EQ(WideToUtf8(wide), c.utf8);
  }
  EXPECT_EQ(Utf8ToWide("\xF0\x9F\x98\x80").size(), sizeof(wchar_t) == 2 ? 2u : 1u);
}

TEST(Text, InvalidUtf8IsRefused) {
  const char* invalid[] = {
      "\x80",              // continuation byte alone
      "a\xC3",             // cut short at the end
      "\xC3(",             // lead byte without continuation
      "\xC0\xAF",          // overlong "/"
      "\xE0\x80\xAF",      // overlong, three bytes
      "\xED\xA0\x80",      // a surrogate
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\xFF",
  };
  for (const char* text : invalid) {
    SCOPED_TRACE(testing::PrintToString(text));
    EXPECT_THROW(Utf8ToUtf16(text), ConversionError);
    EXPECT_THROW(Utf8ToWide(text), ConversionError);
    EXPECT_THROW(PathFromUtf8(text), ConversionError);
  }
}

TEST(Text, UnpairedSurrogatesAreRefused) {
  // In turn: a high half at the end, a low half after a letter, a pair in the wrong order, and a
  // high half followed by a letter.
  const std::u16string invalid[] = {u"\xD800", u"a\xDC00", u"\xDC00\xD800", u"\xD83Dx"};
  for (const std::u16string& text : invalid) EXPECT_THROW(Utf16ToUtf8(text), ConversionError);
}

TEST(Text, PathsKeepNonAsciiNames) {
  const std::string name = "目录/文件 1.vcf";
  std::filesystem::path path = PathFromUtf8(name);
  EXPECT_EQ(PathToUtf8(path), name);
  EXPECT_EQ(PathToUtf8(path.filename()), "文件 1.vcf");
  EXPECT_EQ(PathToUtf8(path.extension()), ".vcf");
}

TEST(Text, AsciiLowerLeavesOtherBytesAlone) {
  EXPECT_EQ(AsciiLower("VirtualDub.VCF"), "virtualdub.vcf");
  // The characters just outside A to Z and a to z, which an off-by-one range test would change.
  EXPECT_EQ(AsciiLower("AZ@[`{"), "az@[`{");
  EXPECT_EQ(AsciiLower("\xC3\x89T\xE4\xB8\xAD"), "\xC3\x89t\xE4\xB8\xAD");  // "ÉT中": only T changes
}

}  // namespace
}  // namespace orvane
