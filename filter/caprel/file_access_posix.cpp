// Files named by wide paths, opened by their UTF-8 names.
#include <cstdio>

#include "filter/caprel/file_access.h"
#include "filter/caprel/utf8.h"

namespace caprel {

// Null when the file does not open; otherwise the caller must close it.
std::FILE* OpenForReading(const std::wstring& path) { return std::fopen(ToUtf8(path).c_str(), "rb"); }

}  // namespace caprel
