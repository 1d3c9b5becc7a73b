/*
 * Turns a Win32 error code into UTF-8 text from the system's message table, asking for US English
 * first and then for whatever language the system has.
 */
#include "platform/last_error_win32.h"

#include <windows.h>

#include "platform/wide.h"

namespace orvane::platform {

std::string ErrorText(unsigned long error) {
  wchar_t* text = nullptr;
  const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  DWORD n = FormatMessageW(flags, nullptr, error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                           reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (n == 0) n = FormatMessageW(flags, nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // With no text from either call the number stands in: 12345 would give "error 12345".
  std::wstring reason = n ? std::wstring(text, n) : L"error " + std::to_wstring(error);
  if (text) LocalFree(text);
  // "Access is denied.\r\n" becomes "Access is denied".
  while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L'.'))
    reason.pop_back();
  return Utf8FromWide(reason);
}

}  // namespace orvane::platform
