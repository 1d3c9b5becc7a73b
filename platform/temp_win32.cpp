/*
 * Gets the temporary folder from Windows and creates job files in it.
 */
#include "platform/temp.h"

#include <windows.h>

#include "platform/wide.h"

namespace orvane::platform {

std::string GetTempDirectory() {
  wchar_t buffer[256];
  DWORD n = GetTempPathW(255, buffer);
  // Above 255, n is the size needed, and the buffer holds no path.
  if (n == 0 || n > 255) return {};
  return Utf8FromWide(std::wstring_view(buffer, n));
}

std::string GetTempJobName() {
  wchar_t folder[MAX_PATH + 1];
  DWORD n = GetTempPathW(MAX_PATH + 1, folder);
  if (n == 0 || n > MAX_PATH) return {};
  wchar_t name[MAX_PATH];
  // The zero makes Windows choose an unused name and create the file.
  if (GetTempFileNameW(folder, L"me", 0, name) == 0) return {};
  return Utf8FromWide(name);
}

}  // namespace orvane::platform
