#include "platform/process.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/wide.h"

namespace orvane::platform {

bool StartProgram(std::string_view exeUtf8, std::string_view parameters, ShowMode show) {
  const int showCommand = show == ShowMode::Hidden   ? SW_HIDE
                          : show == ShowMode::Normal ? SW_SHOWNORMAL
                                                     : SW_SHOWDEFAULT;
  std::wstring file = WideFromUtf8(exeUtf8);
  std::wstring params = WideFromUtf8(parameters);
  HINSTANCE result = ShellExecuteW(nullptr, nullptr, file.c_str(), params.empty() ? nullptr : params.c_str(),
                                   nullptr, showCommand);
  return reinterpret_cast<INT_PTR>(result) > 32;
}

bool TopLevelWindowExists(std::string_view className) {
  return FindWindowW(WideFromUtf8(className).c_str(), nullptr) != nullptr;
}

}  // namespace orvane::platform
