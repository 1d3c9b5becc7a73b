#pragma once
// The clips that the build makes for the probe's tests (engine/tests/clips.cmake).
#include <cstdlib>
#include <string>
#include <string_view>

namespace orvane {

inline std::string ClipPath(std::string_view name) {
  const char* build = std::getenv("ORVANE_BINARY_DIR");
  return std::string(build ? build : ".") + "/clips/" + std::string(name);
}

}  // namespace orvane
