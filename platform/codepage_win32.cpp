#include "platform/codepage.h"

#include <windows.h>

#include <string>

#include "engine/errors.h"

namespace orvane::platform {
namespace {

std::wstring ToWide(UINT codePage, std::string_view text, DWORD flags) {
  if (text.empty()) return {};
  int n = MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (n <= 0) throw ConversionError("Text is not valid in code page " + std::to_string(codePage));
  std::wstring wide(n, L'\0');
  MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

// Returns false when a character has no form in the code page.
bool FromWide(UINT codePage, const std::wstring& wide, std::string& out) {
  out.clear();
  if (wide.empty()) return true;
  BOOL usedDefault = FALSE;
  BOOL* probe = codePage == CP_UTF8 ? nullptr : &usedDefault;
  DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  int n = WideCharToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, probe);
  if (n <= 0) return false;
  out.assign(n, '\0');
  WideCharToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, probe);
  return !usedDefault;
}

}  // namespace

int AnsiCodePage() { return static_cast<int>(GetACP()); }
void SetAnsiCodePage(int) {}

std::string Utf8ToAnsi(std::string_view utf8) {
  std::string out;
  if (!FromWide(CP_ACP, ToWide(CP_UTF8, utf8, MB_ERR_INVALID_CHARS), out))
    throw ConversionError("Text cannot be written in code page " + std::to_string(GetACP()) + ": " +
                          std::string(utf8));
  return out;
}

std::string AnsiToUtf8(std::string_view ansi) {
  std::string out;
  FromWide(CP_UTF8, ToWide(CP_ACP, ansi, 0), out);
  return out;
}

bool IsAnsiRepresentable(std::string_view utf8) {
  std::string out;
  return FromWide(CP_ACP, ToWide(CP_UTF8, utf8, MB_ERR_INVALID_CHARS), out);
}

}  // namespace orvane::platform
