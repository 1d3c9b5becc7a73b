/*
 * Prepares paths for joining and for comparing, by their text alone.
 */
#include "engine/paths.h"

#include "engine/text.h"
#include "platform/codepage.h"
#include "platform/program_dir.h"

namespace orvane {

std::string AddPathSeparator(std::string_view path) {
  std::string out(path);
  const char separator = platform::PathSeparator();
  if (out.empty() || out.back() != separator) out += separator;
  return out;
}

// The disk is not consulted: a link and its target give different keys.
std::string PathCompareKey(std::string_view path) {
  return platform::UpperCaseForFileNames(PathToUtf8(PathFromUtf8(path).lexically_normal()));
}

}  // namespace orvane
