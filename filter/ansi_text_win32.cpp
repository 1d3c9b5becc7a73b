#include <windows.h>

#include "filter/ansi_text.h"

namespace {

std::string Convert(std::wstring_view text) {
  if (text.empty()) return {};
  const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(n, '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace

std::string WideTo8Bit(std::wstring_view text, std::size_t maxBytes) {
  std::string out = Convert(text);
  // Shorten by whole characters, so a double-byte character is never split.
  while (out.size() > maxBytes) {
    std::size_t keep = text.size() - 1;
    if (keep > 0 && IS_LOW_SURROGATE(text[keep]) && IS_HIGH_SURROGATE(text[keep - 1])) --keep;
    text = text.substr(0, keep);
    out = Convert(text);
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
