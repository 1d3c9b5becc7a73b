/*
 * Looks the attributes up by path; one of the two bits is enough.
 */
#include "platform/file_attributes.h"

#include <windows.h>

namespace orvane::platform {

bool IsHiddenOrSystem(const std::filesystem::path& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  // The failure value has all bits set, so without the first test a missing file would count as
  // hidden.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
}

}  // namespace orvane::platform
