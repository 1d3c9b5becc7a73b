/*
 * Converts between UTF-16 and the system's ANSI code page through the Windows API. Each conversion
 * calls the API twice, first for the length and then for the text. ShortPath relies on Has8BitForm
 * to accept a result.
 */
#include <windows.h>

#include "filter/ansi_text.h"

namespace {

std::string Convert(std::wstring_view text) {
  // The API treats a length of 0 as an error.
  if (text.empty()) return {};
  const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(n, '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace

// Character by character, a surrogate pair as one: each gives at least one byte,
// so the work ends after maxBytes characters however long the text, and a
// double-byte character is never split.
std::string WideTo8Bit(std::wstring_view text, std::size_t maxBytes) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    // Halves of a pair converted apart would each become a default character.
    const std::size_t n = i + 1 < text.size() && IS_HIGH_SURROGATE(text[i]) && IS_LOW_SURROGATE(text[i + 1]) ? 2 : 1;
    const std::string piece = Convert(text.substr(i, n));
    if (out.size() + piece.size() > maxBytes) break;
    out += piece;
    i += n;
  }
  return out;
}

std::wstring EightBitToWide(std::string_view text) {
  if (text.empty()) return {};
  const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0);
  std::wstring out(n, L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), out.data(), n);
  return out;
}

bool Has8BitForm(std::wstring_view text) {
  if (text.empty()) return true;
  BOOL lost = FALSE;
  // Without this flag a lookalike could stand in for a character and not be reported as lost.
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), int(text.size()), nullptr, 0, nullptr, &lost);
  return !lost;
}

std::optional<std::wstring> ShortPath(std::wstring_view path) {
  const std::wstring whole(path);
  const DWORD n = GetShortPathNameW(whole.c_str(), nullptr, 0);
  if (n == 0) return std::nullopt;
  std::wstring shortForm(n, L'\0');
  const DWORD written = GetShortPathNameW(whole.c_str(), shortForm.data(), n);
  // The first call counts the terminating null, the second does not; a result of n or more means
  // the path grew in between.
  if (written == 0 || written >= n) return std::nullopt;
  shortForm.resize(written);
  if (!Has8BitForm(shortForm)) return std::nullopt;
  return shortForm;
}
