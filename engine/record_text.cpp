/*
 * Splits record text into lines and carries a file stamp to text and back. The lines are views
 * into the caller's text, which must outlive them.
 */
#include "engine/record_text.h"

#include <charconv>

namespace orvane {

std::vector<std::string_view> RecordLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    // A last line without CR LF gives npos: substr takes the rest and the loop ends.
    const size_t end = text.find("\r\n");
    lines.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 2);
  }
  return lines;
}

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
    // Each number after the first needs its comma, so "1,2,3,4" reads and "1 2" does not.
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
