#pragma once
#include <string>
#include <string_view>

namespace orvane {

// The path with the platform's folder separator appended unless it ends in one already
// (on Windows only a backslash counts, as the program always wrote it).
std::string AddPathSeparator(std::string_view path);

// Equal for two spellings of one path as Windows resolves them: without regard to case, with
// "." and ".." parts and doubled separators taken out.
std::string PathCompareKey(std::string_view path);

}  // namespace orvane
