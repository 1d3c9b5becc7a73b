/*
 * Starts programs through the shell and follows them by a process handle in a shared State, which
 * closes it when the last copy of the Process goes. Whether a program runs is read from the handle
 * itself, which becomes signalled at its end, so no watching thread or flag is needed. A program
 * from an earlier run is opened by its number and accepted only if its creation time matches too.
 */
#include "platform/process.h"

#include <windows.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include "platform/wide.h"

namespace orvane::platform {

struct Process::State {
  HANDLE process = nullptr;  // none when the shell opened a document without naming a program
  ~State() {
    if (process) CloseHandle(process);
  }
};

bool Process::Running() const {
  // A wait of zero returns at once; WAIT_TIMEOUT means the handle is not signalled yet, so the
  // program still runs.
  return state_ && state_->process && WaitForSingleObject(state_->process, 0) == WAIT_TIMEOUT;
}

void Process::Wait() const {
  if (state_ && state_->process) WaitForSingleObject(state_->process, INFINITE);
}

std::optional<int> Process::ExitCode() const {
  DWORD code = 0;
  // Running is asked first because GetExitCodeProcess also succeeds for a live program, with
  // STILL_ACTIVE (259) as the code.
  if (!state_ || !state_->process || Running() || !GetExitCodeProcess(state_->process, &code)) return std::nullopt;
  return static_cast<int>(code);
}

namespace {

std::optional<std::uint64_t> CreationTime(HANDLE process) {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return std::nullopt;
  // Joins the two 32-bit halves: high 1 and low 5 give 4294967301.
  return (static_cast<std::uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

}  // namespace

std::optional<ProgramId> Process::Id() const {
  if (!state_ || !state_->process) return std::nullopt;
  const DWORD number = GetProcessId(state_->process);
  const auto created = CreationTime(state_->process);
  if (number == 0 || !created) return std::nullopt;
  return ProgramId{number, *created};
}

bool Process::Terminate() const {
  return state_ && state_->process && TerminateProcess(state_->process, 1) != 0;
}

namespace {

// Suspends or resumes every thread the process has: Windows holds a program only thread by thread.
bool EachThread(HANDLE process, DWORD (WINAPI *change)(HANDLE)) {
  const DWORD id = GetProcessId(process);
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (id == 0 || snapshot == INVALID_HANDLE_VALUE) return false;
  bool any = false;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    // The snapshot holds the threads of the whole system, whatever process id is passed with this
    // flag.
    if (entry.th32OwnerProcessID != id) continue;
    if (HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID)) {
      // Both functions return the earlier suspend count, or -1 on failure. The call stands left of
      // the ||, so it is still made for later threads after one has succeeded.
      any = change(thread) != static_cast<DWORD>(-1) || any;
      CloseHandle(thread);
    }
  }
  CloseHandle(snapshot);
  return any;
}

}  // namespace

bool Process::Suspend() const { return Running() && EachThread(state_->process, SuspendThread); }
bool Process::Resume() const { return Running() && EachThread(state_->process, ResumeThread); }

Process FindRunningProgram(const ProgramId& id) {
  // Ours to stop as well, where the system lets us.
  constexpr DWORD kFollow = SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION;
  HANDLE process = OpenProcess(kFollow | PROCESS_TERMINATE, FALSE, static_cast<DWORD>(id.Number));
  // The right to terminate may be refused where following is allowed; without it the program can
  // be watched, but Terminate returns false.
  if (!process) process = OpenProcess(kFollow, FALSE, static_cast<DWORD>(id.Number));
  if (!process) return {};
  auto state = std::make_shared<Process::State>();
  state->process = process;  // closed with the state
  Process found(state);
  // An ended process can still be opened while someone holds a handle to it, so a matching time
  // alone does not prove that it runs. On a mismatch the state closes the handle.
  if (CreationTime(process) != id.StartTime || !found.Running()) return {};
  return found;
}

ProgramId ThisProgram() { return {GetCurrentProcessId(), CreationTime(GetCurrentProcess()).value_or(0)}; }

bool ProgramRuns(const ProgramId& id) {
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id.Number));
  if (!process) return GetLastError() == ERROR_ACCESS_DENIED;
  const bool runs = CreationTime(process) == id.StartTime && WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return runs;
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
  // May be null after a successful start: Started is then true, Running false and ExitCode empty.
  state->process = info.hProcess;
  return Process(state);
}

bool TopLevelWindowExists(std::string_view className) {
  return FindWindowW(WideFromUtf8(className).c_str(), nullptr) != nullptr;
}

}  // namespace orvane::platform
