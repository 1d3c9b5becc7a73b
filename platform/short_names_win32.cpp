/*
 * Asks Windows twice, first for the size needed and then for the short path itself.
 */
#include "platform/short_names.h"

#include <windows.h>

#include "platform/wide.h"

namespace orvane::platform {

std::string ShortPathName(std::string_view pathUtf8) {
  const std::wstring path = WideFromUtf8(pathUtf8);
  const DWORD size = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (size == 0) return {};
  std::wstring shortPath(size, L'\0');
  const DWORD n = GetShortPathNameW(path.c_str(), shortPath.data(), size);
  // size counts the terminating null and n does not, so n reaches size only if the path outgrew
  // the buffer between the calls.
  if (n == 0 || n >= size) return {};
  shortPath.resize(n);
  return Utf8FromWide(shortPath);
}

}  // namespace orvane::platform
