/*
 * Shortens a path by measuring candidate texts with the caller's function. CompactPath first tries
 * the whole path, then a shortened folder before the full name, and last the end of the name
 * alone. Both cuts search for the largest character count that fits.
 */
#include "shell/logic/path_ellipsis.h"

#include <vector>

namespace orvane::shell {

namespace {

constexpr std::string_view kEllipsis = "...";

// Byte offsets where the characters of a UTF-8 text begin, and its end.
std::vector<size_t> CharacterStarts(std::string_view text) {
  std::vector<size_t> starts;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "a我" gives 0, 1 and the end,
  // 4.
  for (size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  starts.push_back(text.size());
  return starts;
}

// The most of `n` characters for which `fits(k)` holds, fits(0) assumed; the widths grow with k.
size_t MostThatFit(size_t n, const std::function<bool(size_t)>& fits) {
  size_t low = 0, high = n;
  while (low < high) {
    // Rounded up so that low = mid moves on: with low 3 and high 4 a mid of 3 would loop forever.
    const size_t mid = (low + high + 1) / 2;
    if (fits(mid))
      low = mid;
    else
      high = mid - 1;
  }
  return low;
}

}  // namespace

std::string CompactPath(std::string_view path, int width, const MeasureText& measure) {
  if (measure(path) <= width) return std::string(path);
  const size_t slash = path.find_last_of('\\');
  const std::string_view folder = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::string tail = std::string(kEllipsis) + "\\" + std::string(name);
  if (!folder.empty() && measure(tail) <= width) {
    const std::vector<size_t> starts = CharacterStarts(folder);
    const size_t keep = MostThatFit(starts.size() - 1, [&](size_t k) {
      return measure(std::string(folder.substr(0, starts[k])) + tail) <= width;
    });
    return std::string(folder.substr(0, starts[keep])) + tail;
  }
  const std::vector<size_t> starts = CharacterStarts(name);
  const size_t n = starts.size() - 1;
  // Counts characters from the end: k = 0 starts at starts[n], the end of the name, and leaves
  // just "...", which comes back even if it is too wide.
  const size_t keep = MostThatFit(n, [&](size_t k) {
    return measure(std::string(kEllipsis) + std::string(name.substr(starts[n - k]))) <= width;
  });
  return std::string(kEllipsis) + std::string(name.substr(starts[n - keep]));
}

}  // namespace orvane::shell
