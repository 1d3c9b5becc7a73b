#include "engine/paths.h"

#include "platform/program_dir.h"

namespace orvane {

std::string AddPathSeparator(std::string_view path) {
  std::string out(path);
  const char separator = platform::PathSeparator();
  if (out.empty() || out.back() != separator) out += separator;
  return out;
}

}  // namespace orvane
