/*
 * Converts text between UTF-8 and the system's ANSI code page, with UTF-16 as the step in between.
 * The strict conversions go through ToWide, which throws on malformed input, and FromWide, which
 * returns false for a character the target lacks; their callers turn that into an exception or a
 * plain answer. The replacing conversions put a substitute where the strict ones refuse. Each
 * system conversion is called twice with the same flags, first for the length, then to fill a
 * buffer of that length.
 */
#include "platform/codepage.h"

#include <windows.h>

#include <string>

#include "platform/errors.h"
#include "platform/wide.h"

namespace orvane::platform {
namespace {

// Invalid input is refused rather than turned into replacement characters, as on POSIX.
std::wstring ToWide(UINT codePage, std::string_view text) {
  // The system call fails for a length of 0, so without this an empty text would be reported as
  // invalid.
  if (text.empty()) return {};
  // n counts UTF-16 units and no terminating NUL, as the length is given: the UTF-8 bytes C3 A9
  // make n = 1.
  int n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (n <= 0) throw ConversionError("Text is not valid in code page " + std::to_string(codePage));
  std::wstring wide(n, L'\0');
  MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

// Returns false when a character has no form in the code page.
bool FromWide(UINT codePage, const std::wstring& wide, std::string& out) {
  out.clear();
  if (wide.empty()) return true;
  // UTF-8 (also possible as the system code page) takes neither the flag nor the probe.
  BOOL usedDefault = FALSE;
  BOOL* probe = codePage == CP_UTF8 ? nullptr : &usedDefault;
  // Without WC_NO_BEST_FIT_CHARS the system may pick a lookalike and leave the probe unset: in
  // code page 1252 an infinity sign would quietly become "8".
  DWORD flags = codePage == CP_UTF8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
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
  // Malformed UTF-8 already throws inside ToWide, so the message below is for characters that the
  // code page lacks.
  if (!FromWide(GetACP(), ToWide(CP_UTF8, utf8), out))
    throw ConversionError("Text cannot be written in code page " + std::to_string(GetACP()) + ": " +
                          std::string(utf8));
  return out;
}

std::string AnsiToUtf8(std::string_view ansi) {
  std::string out;
  if (!FromWide(CP_UTF8, ToWide(GetACP(), ansi), out))
    throw ConversionError("Text is not valid in code page " + std::to_string(GetACP()));
  return out;
}

bool IsAnsiRepresentable(std::string_view utf8) {
  std::string out;
  try {
    return FromWide(GetACP(), ToWide(CP_UTF8, utf8), out);
  } catch (const ConversionError&) {
    return false;  // not UTF-8 at all
  }
}

std::string AnsiToUtf8Replacing(std::string_view ansi) {
  if (ansi.empty()) return {};
  const int size = static_cast<int>(ansi.size());
  // With flags 0 a malformed byte gets a substitute and does not fail the call.
  int n = MultiByteToWideChar(GetACP(), 0, ansi.data(), size, nullptr, 0);
  std::wstring wide(n, L'\0');
  MultiByteToWideChar(GetACP(), 0, ansi.data(), size, wide.data(), n);
  return Utf8FromWide(wide);
}

std::string Utf8ToAnsiReplacing(std::string_view utf8) {
  const std::wstring wide = WideFromUtf8(utf8);
  if (wide.empty()) return {};
  const UINT codePage = GetACP();
  // The system rejects WC_NO_BEST_FIT_CHARS for UTF-8, hence 0 there.
  const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const int size = static_cast<int>(wide.size());
  int n = WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string out(n, '\0');
  WideCharToMultiByte(codePage, flags, wide.data(), size, out.data(), n, nullptr, nullptr);
  return out;
}

// The mapping goes unit for unit, so source and destination can be the same buffer and the length
// stays as it is.
std::string UpperCaseForFileNames(std::string_view utf8) {
  std::wstring wide = WideFromUtf8(utf8);
  if (wide.empty()) return std::string(utf8);
  // The invariant mapping, as the file system's own comparison uses, without any user's language rules.
  LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, wide.data(), static_cast<int>(wide.size()), wide.data(),
               static_cast<int>(wide.size()));
  return Utf8FromWide(wide);
}

}  // namespace orvane::platform
