// Files named by wide paths, opened through the wide C runtime calls.
#include <cstdio>

#include "filter/caprel/file_access.h"

namespace caprel {

std::FILE* OpenForReading(const std::wstring& path) { return _wfopen(path.c_str(), L"rb"); }

bool SeekTo(std::FILE* f, std::uint64_t offset, int whence) {
  return _fseeki64(f, static_cast<long long>(offset), whence) == 0;
}

std::optional<std::uint64_t> Position(std::FILE* f) {
  long long at = _ftelli64(f);
  if (at < 0) return std::nullopt;
  return static_cast<std::uint64_t>(at);
}

}  // namespace caprel
