// UTF-8 here; wchar_t holds whole code points (UTF-32).
#include "filter/ansi_text.h"

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

void Append(std::string& out, char32_t c) {
  // Surrogates and values above 0x10FFFF have no valid UTF-8 form, so they are written as U+FFFD,
  // three bytes.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string WideTo8Bit(std::wstring_view text, std::size_t maxBytes) {
  std::string out;
  for (const wchar_t c : text) {
    // Remembers where the character began, so one that overruns the limit is removed whole. With a
    // limit of 5, "a€€" keeps "a€": 4 bytes, where the next would make 7.
    const std::size_t before = out.size();
    Append(out, static_cast<char32_t>(c));
    if (out.size() > maxBytes) {
      out.resize(before);
      break;
    }
  }
  return out;
}

std::wstring EightBitToWide(std::string_view text) {
  std::wstring out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The number of continuation bytes the lead byte announces; -1 marks a byte that cannot begin
    // a character.
    const int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    // A sequence cut off by the end of the text is invalid, and its missing bytes are not read.
    bool valid = extra >= 0 && i + extra < text.size();
    for (int k = 1; valid && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms: C0 80 decodes to 0, below the 0x80 a two-byte form must reach.
    if (valid && (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) valid = false;
    out += valid ? static_cast<wchar_t>(c) : kReplacement;
    // After an error only one byte is skipped, so a valid character right behind it is still
    // found.
    i += valid ? extra + 1 : 1;
  }
  return out;
}

std::optional<std::wstring> PathWith8BitForm(std::wstring_view path) { return std::wstring(path); }
