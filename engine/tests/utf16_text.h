#pragma once
// Text as a UTF-16 file holds it: the byte-order mark, then each unit in that byte order.
#include <string>
#include <string_view>

namespace orvane::io_test {

inline std::string Utf16File(std::u16string_view text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t u : text) {
    const char low = static_cast<char>(u & 0xFF), high = static_cast<char>(u >> 8);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

}  // namespace orvane::io_test
