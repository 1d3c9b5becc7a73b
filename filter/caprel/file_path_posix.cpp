// Paths made whole against the current folder; there are no short names here.
#include <unistd.h>

#include <string>

#include "filter/caprel/file_access.h"
#include "filter/caprel/utf8.h"

namespace caprel {

std::wstring FullPath(const std::wstring& path) {
  if (path.empty() || path.front() == L'/') return path;
  std::string folder(256, '\0');
  while (!getcwd(folder.data(), folder.size())) {
    if (folder.size() > (1u << 20)) return path;
    folder.resize(folder.size() * 2);
  }
  folder.resize(folder.find('\0'));
  return FromUtf8(folder) + (folder.ends_with('/') ? L"" : L"/") + path;
}

std::wstring LongPath(const std::wstring& path) { return path; }

}  // namespace caprel
