#pragma once
// The short (8.3) form that a Windows volume may keep for each file beside its own name: every
// character of it has a form in any code page, so a program reading ANSI names opens the file by it.
#include <string>
#include <string_view>

namespace orvane::platform {

// The path with each part in its short form (GetShortPathNameW); empty when the system gives none
// (a volume that keeps no short names, a file that is gone; always on POSIX).
std::string ShortPathName(std::string_view pathUtf8);

}  // namespace orvane::platform
