/*
 * Checks, without opening a window, the functions behind the dialog's words: a Windows language id
 * is turned into one of three interface languages, which selects the dialog's texts and the names
 * of subtitle languages, and typed text is turned into a whole number within a range. The tests
 * share no state and work from tables or direct comparisons.
 */
#include "filter/caprel/interface_texts.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace caprel {
namespace {

TEST(InterfaceTexts, LanguageChosenAsTheMainProgramsFirstStart) {
  // The low ten bits of an id hold the language, 0x04 for Chinese, and the bits above it the
  // region or script. The other ids here, Japanese (0x0411) and zero included, give English.
  const std::pair<std::uint16_t, InterfaceLanguage> cases[] = {
      {0x0804, InterfaceLanguage::Simplified},  {0x1004, InterfaceLanguage::Simplified},   // China, Singapore
      {0x0004, InterfaceLanguage::Simplified},  {0x0404, InterfaceLanguage::Traditional},  // zh-Hans, Taiwan
      {0x0C04, InterfaceLanguage::Traditional}, {0x1404, InterfaceLanguage::Traditional},  // Hong Kong, Macau
      {0x7C04, InterfaceLanguage::Traditional}, {0x0409, InterfaceLanguage::English},      // zh-Hant
      {0x0411, InterfaceLanguage::English},     {0x0000, InterfaceLanguage::English},
  };
  for (auto [id, language] : cases) EXPECT_EQ(InterfaceLanguageFor(id), language) << std::hex << id;
}

TEST(InterfaceTexts, EachLanguageHasItsOwnDialogTexts) {
  const DialogTexts& simplified = TextsFor(InterfaceLanguage::Simplified);
  const DialogTexts& traditional = TextsFor(InterfaceLanguage::Traditional);
  const DialogTexts& english = TextsFor(InterfaceLanguage::English);
  EXPECT_STREQ(simplified.browse, L"浏览…");
  EXPECT_STREQ(traditional.browse, L"瀏覽…");
  EXPECT_STREQ(english.browse, L"Browse…");
  // A message about a refused value has to name its limits, so each language is searched for them:
  // 0 and 100 for opacity, the ends of a 32-bit integer for the offset.
  for (const DialogTexts* t : {&simplified, &traditional, &english}) {
    EXPECT_NE(std::wstring(t->badOpacity).find(L"0"), std::wstring::npos);
    EXPECT_NE(std::wstring(t->badOpacity).find(L"100"), std::wstring::npos);
    EXPECT_NE(std::wstring(t->badTimeOffset).find(L"-2147483648"), std::wstring::npos);
    EXPECT_NE(std::wstring(t->badTimeOffset).find(L"2147483647"), std::wstring::npos);
    EXPECT_NE(std::wstring(t->indexFiles).find(L"(*.idx)"), std::wstring::npos);
  }
  EXPECT_NE(std::wstring(simplified.badOpacity).find(L"不透明度"), std::wstring::npos);
  EXPECT_NE(std::wstring(traditional.badTimeOffset).find(L"時間偏移"), std::wstring::npos);
  EXPECT_NE(std::wstring(english.badOpacity).find(L"opacity"), std::wstring::npos);
}

TEST(InterfaceTexts, CommonLanguageCodesGetTheirNames) {
  // Letter case and outer spaces don't count, so "ZH" and " ja " are found. A code without a known
  // name, such as "xx", comes back as given, and an empty one stays empty.
  struct Case {
    const wchar_t* code;
    InterfaceLanguage language;
    const wchar_t* name;
  } cases[] = {
      {L"en", InterfaceLanguage::Simplified, L"英语"}, {L"en", InterfaceLanguage::Traditional, L"英語"},
      {L"en", InterfaceLanguage::English, L"English"},  {L"ZH", InterfaceLanguage::English, L"Chinese"},
      {L" ja ", InterfaceLanguage::Simplified, L"日语"}, {L"ko", InterfaceLanguage::Traditional, L"韓語"},
      {L"pt", InterfaceLanguage::English, L"Portuguese"}, {L"xx", InterfaceLanguage::Simplified, L"xx"},
      {L"中文", InterfaceLanguage::English, L"中文"},     {L"", InterfaceLanguage::English, L""},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageName(c.code, c.language), c.name) << static_cast<int>(c.language);
}

TEST(InterfaceTexts, WholeNumbersWithinTheirRange) {
  constexpr auto kLowest = std::numeric_limits<std::int32_t>::min(), kHighest = std::numeric_limits<std::int32_t>::max();
  // An empty value means the text is refused. Outer spaces and one sign are accepted; inner
  // spaces, a second sign, trailing letters and full-width digits are not. 2147483648, one past
  // the highest, is refused rather than wrapped.
  struct Case {
    const wchar_t* text;
    std::int32_t lowest, highest;
    std::optional<std::int32_t> value;
  } cases[] = {
      {L"40", 0, 100, 40},          {L" 100 ", 0, 100, 100},        {L"0", 0, 100, 0},
      {L"150", 0, 100, {}},          {L"-1", 0, 100, {}},            {L"12x", kLowest, kHighest, {}},
      {L"", kLowest, kHighest, {}},  {L"-", kLowest, kHighest, {}},  {L"+-5", kLowest, kHighest, {}},
      {L"1 2", kLowest, kHighest, {}}, {L"-120", kLowest, kHighest, -120}, {L"+7", kLowest, kHighest, 7},
      {L"-2147483648", kLowest, kHighest, kLowest}, {L"2147483648", kLowest, kHighest, {}},
      {L"99999999999999999999", kLowest, kHighest, {}}, {L"１２", kLowest, kHighest, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(WholeNumberIn(c.text, c.lowest, c.highest), c.value) << c.text;
}

}  // namespace
}  // namespace caprel
