#pragma once
// Temporary names from the system's temporary folder. Paths are UTF-8.
#include <string>

namespace orvane::platform {

// The system's temporary folder for the current user, ending in the path separator;
// empty when the system names none.
std::string GetTempDirectory();

// Full path of a fresh empty file "me....tmp" in the temporary folder, created by the call;
// empty when no such file can be made.
std::string GetTempJobName();

}  // namespace orvane::platform
