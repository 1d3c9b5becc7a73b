#include "shell/logic/list_rows.h"

#include <charconv>

namespace orvane::shell {

std::array<std::string, 4> RowColumns(const TFileInfo& info, std::string_view decimalSeparator) {
  char buf[64];
  auto end = std::to_chars(buf, buf + sizeof buf, info.VideoBitRate, std::chars_format::fixed, 2).ptr;
  std::string rate(buf, end);
  if (auto dot = rate.find('.'); dot != std::string::npos) rate.replace(dot, 1, decimalSeparator);
  return {info.Format, info.FileSize, rate,
          std::to_string(info.Width) + " x " + std::to_string(info.Height)};
}

int RowAfterRemoval(const std::vector<int>& removed, int remaining) {
  if (remaining <= 0 || removed.empty()) return -1;
  const int next = removed.back() + 1 - static_cast<int>(removed.size());
  return next < remaining ? next : remaining - 1;
}

}  // namespace orvane::shell
