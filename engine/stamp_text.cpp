/*
 * Writes a file stamp as four numbers joined by commas and reads it back in the same field order,
 * refusing text with something missing or left over.
 */
#include "engine/stamp_text.h"

#include <charconv>

namespace orvane {

std::string StampText(const platform::FileStamp& stamp) {
  return std::to_string(stamp.Identity.Volume) + "," + std::to_string(stamp.Identity.Index) + "," +
         std::to_string(stamp.Size) + "," + std::to_string(stamp.WriteTime);
}

std::optional<platform::FileStamp> ReadStampText(std::string_view text) {
  platform::FileStamp stamp;
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  bool first = true;
  auto read = [&](auto& number) {
    // The end is tested before the comma is looked at, so "7,8" fails at the third number without
    // reading past the text.
    if (!first && (at == end || *at++ != ',')) return false;
    first = false;
    const auto [next, error] = std::from_chars(at, end, number);
    at = next;
    return error == std::errc();
  };
  if (read(stamp.Identity.Volume) && read(stamp.Identity.Index) && read(stamp.Size) && read(stamp.WriteTime) &&
      at == end)
    return stamp;
  return std::nullopt;
}

}  // namespace orvane
