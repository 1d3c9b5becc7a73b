/*
 * Finds the running program's folder from its full path, doubling the buffer until the path fits.
 */
#include "platform/program_dir.h"

#include <windows.h>

#include <string>

#include "platform/errors.h"
#include "platform/wide.h"

namespace orvane::platform {

std::string ProgramDirectory() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) throw FileError("Cannot find the program's folder");
    // A path cut short gives n equal to the buffer's size, 260 at first, and the next try has 520.
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  return Utf8FromWide(std::wstring_view(path).substr(0, path.rfind(L'\\') + 1));
}

char PathSeparator() { return '\\'; }

std::string ExecutableSuffix() { return ".exe"; }

}  // namespace orvane::platform
