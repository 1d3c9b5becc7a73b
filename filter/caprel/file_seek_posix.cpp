// Seeking in 64-bit offsets, whatever opened the file.
#include <sys/types.h>

#include <cstdio>

#include "filter/caprel/file_access.h"

namespace caprel {

bool SeekTo(std::FILE* f, std::uint64_t offset, int whence) {
  return fseeko(f, static_cast<off_t>(offset), whence) == 0;
}

std::optional<std::uint64_t> Position(std::FILE* f) {
  off_t at = ftello(f);
  if (at < 0) return std::nullopt;
  return static_cast<std::uint64_t>(at);
}

}  // namespace caprel
