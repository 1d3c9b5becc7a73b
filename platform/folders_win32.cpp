#include "platform/folders.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/wide.h"

namespace orvane::platform {

bool ShellDeleteFolder(std::string_view pathUtf8) {
  // The shell reads a list of names, each ended by a NUL, the list ended by one more.
  std::wstring from = WideFromUtf8(pathUtf8);
  from.push_back(L'\0');
  SHFILEOPSTRUCTW op{};
  op.wFunc = FO_DELETE;
  op.pFrom = from.c_str();
  op.fFlags = FOF_NOCONFIRMATION | FOF_SILENT;
  return SHFileOperationW(&op) == 0;
}

}  // namespace orvane::platform
