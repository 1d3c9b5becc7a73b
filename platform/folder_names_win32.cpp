#include "platform/folder_names.h"

#include <windows.h>

#include <algorithm>

#include "platform/wide.h"

namespace orvane::platform {
namespace {

// The ordinal comparison without case that Windows uses for file names.
bool Before(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
         CSTR_LESS_THAN;
}

}  // namespace

FolderNames::FolderNames(std::string_view folderUtf8) {
  std::wstring pattern = WideFromUtf8(folderUtf8);
  if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/' && pattern.back() != L':')
    pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    // An empty folder still lists "." and ".."; a drive root may give nothing at all.
    listed_ = GetLastError() == ERROR_FILE_NOT_FOUND;
    return;
  }
  do {
    names_.emplace_back(found.cFileName);
    // A name is found by its short form too.
    if (found.cAlternateFileName[0] != L'\0') names_.emplace_back(found.cAlternateFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names_.begin(), names_.end(), Before);
  listed_ = true;
}

bool FolderNames::Contains(std::string_view nameUtf8) const {
  return std::binary_search(names_.begin(), names_.end(), WideFromUtf8(nameUtf8), Before);
}

}  // namespace orvane::platform
