#pragma once
// Whether a folder listing should pass over a file, as the Windows file search does
// when no attribute bits are asked for.
#include <filesystem>

namespace orvane::platform {

// Windows: the hidden or system attribute. POSIX: a name that begins with a dot.
bool IsHiddenOrSystem(const std::filesystem::path& path);

}  // namespace orvane::platform
