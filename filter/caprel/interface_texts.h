#pragma once
// The library's texts in the user's language: the configuration dialog's, its
// messages, and readable names for the languages of a set.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace caprel {

enum class InterfaceLanguage { Simplified, Traditional, English };

// Chosen from a Windows language id as the main program's first start chooses:
// Chinese in its Traditional script (Taiwan, Hong Kong, Macau, zh-Hant),
// Chinese otherwise, English for every other language.
InterfaceLanguage InterfaceLanguageFor(std::uint16_t langId);

struct DialogTexts {
  const wchar_t* title;
  const wchar_t* subtitleSet;
  const wchar_t* browse;
  const wchar_t* language;
  const wchar_t* timeOffset;
  const wchar_t* opacity;
  const wchar_t* ok;
  const wchar_t* cancel;
  const wchar_t* indexFiles;    // the open dialog's file type
  const wchar_t* badTimeOffset;  // each names its field and range
  const wchar_t* badOpacity;
  const wchar_t* notOpened;     // followed by the path
};

const DialogTexts& TextsFor(InterfaceLanguage language);

// The language an index's "id:" code names ("en", "ZH"), in the user's
// language; the code itself where it is not one of the common ones.
std::wstring LanguageName(std::wstring_view code, InterfaceLanguage language);

// A whole number from lowest to highest written in a box: blanks around it, a
// sign and decimal digits only; nothing otherwise.
std::optional<std::int32_t> WholeNumberIn(std::wstring_view text, std::int32_t lowest, std::int32_t highest);

}  // namespace caprel
