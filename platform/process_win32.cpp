#include "platform/process.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/wide.h"

namespace orvane::platform {

struct Process::State {
  HANDLE process = nullptr;  // none when the shell opened a document without naming a program
  ~State() {
    if (process) CloseHandle(process);
  }
};

bool Process::Running() const {
  return state_ && state_->process && WaitForSingleObject(state_->process, 0) == WAIT_TIMEOUT;
}

void Process::Wait() const {
  if (state_ && state_->process) WaitForSingleObject(state_->process, INFINITE);
}

std::optional<int> Process::ExitCode() const {
  DWORD code = 0;
  if (!state_ || !state_->process || Running() || !GetExitCodeProcess(state_->process, &code)) return std::nullopt;
  return static_cast<int>(code);
}

Process StartProgram(std::string_view exeUtf8, std::string_view parameters, ShowMode show) {
  std::wstring file = WideFromUtf8(exeUtf8);
  std::wstring params = WideFromUtf8(parameters);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // As ShellExecute: no error box of the shell's own.
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  info.lpFile = file.c_str();
  info.lpParameters = params.empty() ? nullptr : params.c_str();
  info.nShow = show == ShowMode::Hidden ? SW_HIDE : show == ShowMode::Normal ? SW_SHOWNORMAL : SW_SHOWDEFAULT;
  if (!ShellExecuteExW(&info)) return {};
  auto state = std::make_shared<Process::State>();
  state->process = info.hProcess;
  return Process(state);
}

bool TopLevelWindowExists(std::string_view className) {
  return FindWindowW(WideFromUtf8(className).c_str(), nullptr) != nullptr;
}

}  // namespace orvane::platform
