/*
 * Converts text between UTF-8, UTF-16 and the platform's wide strings, with a few helpers for
 * paths, case and splitting. Conversions go through single code points: a decoding step checks the
 * input, and the append functions write the point in the target encoding. Strict conversions throw
 * ConversionError at the first bad spot, while the replacing ones write U+FFFD and go on.
 */
#include "engine/text.h"

#include <string>

#include "platform/errors.h"

namespace orvane {
namespace {

// Decodes one code point at `i`, advancing it; ConversionError on malformed input
// (overlong forms, surrogates and values past U+10FFFF are refused too).
[[noreturn]] void BadUtf8() { throw ConversionError("Text is not valid UTF-8"); }

// Needs `i` below the size, since the first byte is read unchecked. When it throws, `i` may
// already be past the bad byte, so a caller that goes on must keep its own start.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
  unsigned char b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int extra;
  char32_t cp;
  // The lowest value that needs this many bytes: C0 80 decodes to 0, below 0x80, and is refused as
  // overlong.
  char32_t min;
  if ((b & 0xE0) == 0xC0) {
    extra = 1, cp = b & 0x1F, min = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    extra = 2, cp = b & 0x0F, min = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    extra = 3, cp = b & 0x07, min = 0x10000;
  } else {
    BadUtf8();
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size()) BadUtf8();
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if ((c & 0xC0) != 0x80) BadUtf8();
    // E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (c & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) BadUtf8();
  return cp;
}

// Does not check `cp`: callers must rule out surrogates and values past U+10FFFF first.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

template <typename Unit>
void AppendUtf16(std::basic_string<Unit>& out, char32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<Unit>(cp);
  } else {
    // U+1F600 leaves 0xF600, whose upper ten bits give D83D and lower ten DE00.
    cp -= 0x10000;
    out += static_cast<Unit>(0xD800 + (cp >> 10));
    out += static_cast<Unit>(0xDC00 + (cp & 0x3FF));
  }
}

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

template <typename Unit>
std::string FromUtf16(std::basic_string_view<Unit> s, bool replace = false) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t u = static_cast<char16_t>(s[i]);
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size()) {
      char32_t low = static_cast<char16_t>(s[i + 1]);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    // Still a surrogate here means a high one without a low one after it, or a low one alone. Only
    // this unit is given up; the next is judged by itself.
    if (u >= 0xD800 && u <= 0xDFFF) {
      if (!replace) throw ConversionError("Text has an unpaired UTF-16 surrogate");
      out += kReplacementCharacter;
      continue;
    }
    AppendUtf8(out, u);
  }
  return out;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  // Enough for any input: no UTF-8 sequence yields more UTF-16 units than it has bytes.
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) AppendUtf16(out, DecodeUtf8(utf8, i));
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) { return FromUtf16(utf16); }

std::string Utf16ToUtf8Replacing(std::u16string_view utf16) { return FromUtf16(utf16, true); }

std::string ValidUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const size_t start = i;
    try {
      AppendUtf8(out, DecodeUtf8(bytes, i));
    } catch (const ConversionError&) {
      out += kReplacementCharacter;
      // Back to one byte after the failed start, so nothing valid is swallowed: E2 82 41 gives two
      // U+FFFD and then A.
      i = start + 1;
    }
  }
  return out;
}

std::wstring Utf8ToWide(std::string_view utf8) {
  std::wstring out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = DecodeUtf8(utf8, i);
    if constexpr (sizeof(wchar_t) == 2)
      AppendUtf16(out, cp);
    else
      out += static_cast<wchar_t>(cp);
  }
  return out;
}

std::string WideToUtf8(std::wstring_view wide) {
  if constexpr (sizeof(wchar_t) == 2) {
    return FromUtf16(wide);
  } else {
    std::string out;
    out.reserve(wide.size());
    for (wchar_t w : wide) {
      auto cp = static_cast<char32_t>(w);
      if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) throw ConversionError("Text has an invalid character");
      AppendUtf8(out, cp);
    }
    return out;
  }
}

std::filesystem::path PathFromUtf8(std::string_view utf8) {
#ifdef _WIN32
  return std::filesystem::path(Utf8ToWide(utf8));
#else
  // Decoded only for the check, so that malformed text throws here as it does on Windows.
  for (size_t i = 0; i < utf8.size();) DecodeUtf8(utf8, i);
  return std::filesystem::path(std::string(utf8));
#endif
}

std::string PathToUtf8(const std::filesystem::path& path) {
#ifdef _WIN32
  return WideToUtf8(path.native());
#else
  return path.native();
#endif
}

// Bytes of 0x80 and up stay as they are, so UTF-8 text remains valid and no locale plays a part.
std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The parts are views into `text` and last only as long as its characters. "a,,b" gives a, an
// empty part and b; empty text gives one empty part.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (size_t at = 0;;) {
    const size_t next = text.find(separator, at);
    parts.push_back(text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
    if (next == std::string_view::npos) return parts;
    // Equals the size after a trailing separator; substr then gives an empty last part.
    at = next + 1;
  }
}

}  // namespace orvane
