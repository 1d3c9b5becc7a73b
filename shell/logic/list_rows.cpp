/*
 * Formats a file's details as its row's four column texts, in column order.
 */
#include "shell/logic/list_rows.h"

#include <charconv>

namespace orvane::shell {

std::array<std::string, 4> RowColumns(const TFileInfo& info, std::string_view decimalSeparator) {
  char buf[64];
  auto end = std::to_chars(buf, buf + sizeof buf, info.VideoBitRate, std::chars_format::fixed, 2).ptr;
  std::string rate(buf, end);
  // to_chars ignores the locale and writes ".", so 1234.5 becomes "1234.50" and with ","
  // "1234,50".
  if (auto dot = rate.find('.'); dot != std::string::npos) rate.replace(dot, 1, decimalSeparator);
  return {info.Format, info.FileSize, rate,
          std::to_string(info.Width) + " x " + std::to_string(info.Height)};
}

}  // namespace orvane::shell
