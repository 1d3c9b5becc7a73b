#pragma once
#include <string_view>

namespace orvane::platform {

// Deletes a file or a folder with everything in it, without asking and without undo.
// True when the system reports success (false for a path that does not exist).
bool ShellDeleteFolder(std::string_view pathUtf8);

}  // namespace orvane::platform
