// Files named by wide paths, opened by their UTF-8 names.
#include <cstdio>

#include "filter/caprel/file_access.h"

namespace caprel {
namespace {

// Each wchar_t is taken as one whole code point. The first byte carries the sequence length and
// the top bits, each further byte six bits more: 0xE9 becomes C3 A9, and 0x20AC becomes E2 82 AC.
std::string ToUtf8(const std::wstring& wide) {
  std::string out;
  for (wchar_t wc : wide) {
    auto c = static_cast<std::uint32_t>(wc);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | c >> 18);
      out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

// Null when the file does not open; otherwise the caller must close it.
std::FILE* OpenForReading(const std::wstring& path) { return std::fopen(ToUtf8(path).c_str(), "rb"); }

}  // namespace caprel
