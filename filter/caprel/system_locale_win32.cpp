/*
 * Asks Windows for the user's interface language and decodes ANSI code page bytes to wide text.
 */
#include <windows.h>

#include "filter/caprel/system_locale.h"

namespace caprel {

InterfaceLanguage UserInterfaceLanguage() { return InterfaceLanguageFor(GetUserDefaultUILanguage()); }

std::wstring AnsiToWide(std::string_view bytes) {
  // A zero length makes MultiByteToWideChar fail, so empty input returns first.
  if (bytes.empty()) return {};
  const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
  return out;
}

}  // namespace caprel
