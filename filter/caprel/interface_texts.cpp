/*
 * Picks one of three interface languages from a Windows language id, then serves the dialog texts
 * and language names in it and reads whole numbers typed as wide text. The two constant tables are
 * indexed by the numeric value of InterfaceLanguage, so its enumerators, the rows of kDialogTexts
 * and the names within each kLanguageNames entry must keep one order. Nothing here changes shared
 * state, so the functions can be called in any order.
 */
#include "filter/caprel/interface_texts.h"

#include <charconv>

namespace caprel {

namespace {

// In the order of InterfaceLanguage.
constexpr DialogTexts kDialogTexts[] = {
    {L"Caprel 字幕", L"字幕文件：", L"浏览…", L"语言：", L"时间偏移（毫秒）：", L"不透明度（%）：", L"确定", L"取消",
     L"字幕索引 (*.idx)", L"时间偏移须为 -2147483648 到 2147483647 之间的整数（毫秒）。",
     L"不透明度须为 0 到 100 之间的整数。", L"无法打开这个字幕文件："},
    {L"Caprel 字幕", L"字幕檔案：", L"瀏覽…", L"語言：", L"時間偏移（毫秒）：", L"不透明度（%）：", L"確定", L"取消",
     L"字幕索引 (*.idx)", L"時間偏移須為 -2147483648 到 2147483647 之間的整數（毫秒）。",
     L"不透明度須為 0 到 100 之間的整數。", L"無法開啟這個字幕檔案："},
    {L"Caprel subtitles", L"Subtitle set:", L"Browse…", L"Language:", L"Time offset (ms):", L"Opacity (%):", L"OK",
     L"Cancel", L"Subtitle index (*.idx)",
     L"The time offset must be a whole number of milliseconds from -2147483648 to 2147483647.",
     L"The opacity must be a whole number from 0 to 100.", L"This subtitle set does not open:"},
};

struct LanguageNames {
  const wchar_t* code;
  const wchar_t* names[3];  // in the order of InterfaceLanguage
};

// Codes stand in lower case because LanguageName lowers only the code it is given before comparing
// for equality.
constexpr LanguageNames kLanguageNames[] = {
    {L"zh", {L"中文", L"中文", L"Chinese"}},        {L"en", {L"英语", L"英語", L"English"}},
    {L"ja", {L"日语", L"日語", L"Japanese"}},       {L"ko", {L"韩语", L"韓語", L"Korean"}},
    {L"fr", {L"法语", L"法語", L"French"}},         {L"de", {L"德语", L"德語", L"German"}},
    {L"es", {L"西班牙语", L"西班牙語", L"Spanish"}}, {L"it", {L"意大利语", L"義大利語", L"Italian"}},
    {L"ru", {L"俄语", L"俄語", L"Russian"}},        {L"pt", {L"葡萄牙语", L"葡萄牙語", L"Portuguese"}},
    {L"nl", {L"荷兰语", L"荷蘭語", L"Dutch"}},      {L"sv", {L"瑞典语", L"瑞典語", L"Swedish"}},
    {L"da", {L"丹麦语", L"丹麥語", L"Danish"}},     {L"no", {L"挪威语", L"挪威語", L"Norwegian"}},
    {L"fi", {L"芬兰语", L"芬蘭語", L"Finnish"}},    {L"pl", {L"波兰语", L"波蘭語", L"Polish"}},
    {L"cs", {L"捷克语", L"捷克語", L"Czech"}},      {L"hu", {L"匈牙利语", L"匈牙利語", L"Hungarian"}},
    {L"el", {L"希腊语", L"希臘語", L"Greek"}},      {L"tr", {L"土耳其语", L"土耳其語", L"Turkish"}},
    {L"he", {L"希伯来语", L"希伯來語", L"Hebrew"}},  {L"ar", {L"阿拉伯语", L"阿拉伯語", L"Arabic"}},
    {L"th", {L"泰语", L"泰語", L"Thai"}},           {L"vi", {L"越南语", L"越南語", L"Vietnamese"}},
    {L"id", {L"印尼语", L"印尼語", L"Indonesian"}},  {L"ms", {L"马来语", L"馬來語", L"Malay"}},
    {L"hi", {L"印地语", L"印地語", L"Hindi"}},
};

bool Blank(wchar_t c) { return c == L' ' || c == L'\t'; }

// The result is a view into the caller's text, empty when that holds nothing but blanks.
std::wstring_view Trim(std::wstring_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

InterfaceLanguage InterfaceLanguageFor(std::uint16_t langId) {
  constexpr std::uint16_t kChinese = 0x04;
  // The low 10 bits hold the primary language and the upper 6 the sublanguage: 0x0404 splits into
  // 0x04 and 0x01, giving Traditional, while 0x0804 splits into 0x04 and 0x02, giving Simplified.
  if ((langId & 0x3FF) != kChinese) return InterfaceLanguage::English;
  switch (langId >> 10) {
    case 0x01:  // Taiwan
    case 0x03:  // Hong Kong
    case 0x05:  // Macau
    case 0x1F:  // zh-Hant
      return InterfaceLanguage::Traditional;
    default:  // China, Singapore, zh-Hans
      return InterfaceLanguage::Simplified;
  }
}

const DialogTexts& TextsFor(InterfaceLanguage language) { return kDialogTexts[static_cast<int>(language)]; }

std::wstring LanguageName(std::wstring_view code, InterfaceLanguage language) {
  const std::wstring_view trimmed = Trim(code);
  std::wstring lower(trimmed);
  for (wchar_t& c : lower) {
    // Only A to Z change, so the match does not depend on the C locale.
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  for (const LanguageNames& entry : kLanguageNames) {
    if (lower == entry.code) return entry.names[static_cast<int>(language)];
  }
  // An unlisted code comes back as it was given, with its blanks and capitals.
  return std::wstring(code);
}

std::optional<std::int32_t> WholeNumberIn(std::wstring_view text, std::int32_t lowest, std::int32_t highest) {
  text = Trim(text);
  std::string ascii;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c >= L'0' && c <= L'9') {
      ascii += static_cast<char>(c);
    } else if (i == 0 && (c == L'-' || c == L'+')) {
      // A plus is dropped because from_chars accepts only a minus; a sign after the first
      // character is refused below.
      if (c == L'-') ascii += '-';
    } else {
      return std::nullopt;
    }
  }
  long long value = 0;
  const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  // Empty text or a lone sign fails here as having no digits, and a number too long for long long
  // as out of range.
  if (error != std::errc() || end != ascii.data() + ascii.size()) return std::nullopt;
  // Compared before narrowing, so 2147483648 is refused instead of wrapping to a negative value.
  if (value < lowest || value > highest) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace caprel
