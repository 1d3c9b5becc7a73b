#pragma once
#include <string>

namespace orvane::platform {

// The folder of the running program, with its final separator ("\" on Windows, "/" elsewhere).
std::string ProgramDirectory();
// The separator that ends a folder path on this platform.
char PathSeparator();
// What a program's file name ends in: ".exe" on Windows, nothing elsewhere.
std::string ExecutableSuffix();

}  // namespace orvane::platform
