#pragma once
#include <string>
#include <string_view>

namespace orvane {

// The path with the platform's folder separator appended unless it ends in one already
// (on Windows only a backslash counts, as the program always wrote it).
std::string AddPathSeparator(std::string_view path);

}  // namespace orvane
