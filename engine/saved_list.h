#pragma once
// The batch list kept over a restart: a file of full paths, UTF-8 with a byte-order mark, one path
// a line (CR LF).
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The saved paths in order; none when there is no file. FileError when it cannot be read.
std::vector<std::string> ReadSavedList(std::string_view pathUtf8);

// Replaces the file safely; an empty list removes it. FileError when it cannot be written.
void WriteSavedList(std::string_view pathUtf8, const std::vector<std::string>& sources);

}  // namespace orvane
