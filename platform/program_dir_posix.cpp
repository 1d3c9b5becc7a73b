/*
 * Finds the running program's folder by reading the /proc/self/exe link.
 */
#include "platform/program_dir.h"

#include <unistd.h>

#include <climits>

#include "platform/errors.h"

namespace orvane::platform {

std::string ProgramDirectory() {
  char buffer[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
  if (n <= 0) throw FileError("Cannot find the program's folder");
  // readlink writes no terminating null, so the length must come from n.
  std::string path(buffer, static_cast<size_t>(n));
  // "/opt/app/tool" gives "/opt/app/".
  return path.substr(0, path.rfind('/') + 1);
}

char PathSeparator() { return '/'; }

std::string ExecutableSuffix() { return ""; }

}  // namespace orvane::platform
