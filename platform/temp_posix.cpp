/*
 * Takes the folder from TMPDIR, or /tmp when that is unset or empty, and creates job files in it.
 */
#include "platform/temp.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace orvane::platform {

std::string GetTempDirectory() {
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = tmp && *tmp ? tmp : "/tmp";
  if (folder.back() != '/') folder += '/';
  return folder;
}

std::string GetTempJobName() {
  std::string pattern = GetTempDirectory() + "meXXXXXX.tmp";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // Replaces the six X's in place; 4 is the length of ".tmp", which stays.
  int fd = mkstemps(buffer.data(), 4);
  if (fd < 0) return {};
  close(fd);
  return buffer.data();
}

}  // namespace orvane::platform
