// UTF-8 here; wchar_t holds whole code points (UTF-32).
#include "filter/ansi_text.h"

#include "filter/caprel/utf8.h"

std::string WideTo8Bit(std::wstring_view text, std::size_t maxBytes) {
  std::string out;
  for (const wchar_t c : text) {
    const std::size_t before = out.size();
    caprel::AppendUtf8(out, static_cast<char32_t>(c));
    // The character is appended whole and taken back if it went over: with room for 4 bytes, "aé€"
    // gives the 3 bytes of "aé".
    if (out.size() > maxBytes) {
      out.resize(before);
      break;
    }
  }
  return out;
}

std::wstring EightBitToWide(std::string_view text) { return caprel::FromUtf8(text); }

// UTF-8 can hold any character, so no short path is needed as a substitute.
bool Has8BitForm(std::wstring_view) { return true; }

std::optional<std::wstring> ShortPath(std::wstring_view) { return std::nullopt; }
