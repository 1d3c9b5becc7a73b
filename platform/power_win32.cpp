#include "platform/power.h"

#include <windows.h>

namespace orvane::platform {
namespace {

// A program may shut the system down only with the privilege enabled in its own token.
bool EnableShutdownPrivilege() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) return false;
  TOKEN_PRIVILEGES privileges{};
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  const bool ok = LookupPrivilegeValueW(nullptr, L"SeShutdownPrivilege", &privileges.Privileges[0].Luid) &&
                  AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr) &&
                  GetLastError() == ERROR_SUCCESS;
  CloseHandle(token);
  return ok;
}

class SystemPowerWin32 : public Power {
 public:
  void KeepAwake(bool on) override { SetThreadExecutionState(on ? ES_SYSTEM_REQUIRED | ES_CONTINUOUS : ES_CONTINUOUS); }

  bool Act(PowerAction action) override {
    if (action == PowerAction::ShutDown)
      return EnableShutdownPrivilege() &&
             ExitWindowsEx(EWX_SHUTDOWN | EWX_POWEROFF, SHTDN_REASON_MAJOR_APPLICATION | SHTDN_REASON_FLAG_PLANNED);
    // SetSuspendState lives in powrprof.dll, which not every system loads for us.
    HMODULE powrprof = LoadLibraryW(L"powrprof.dll");
    if (!powrprof) return false;
    using Suspend = BOOLEAN(WINAPI*)(BOOLEAN, BOOLEAN, BOOLEAN);
    auto suspend = reinterpret_cast<Suspend>(reinterpret_cast<void*>(GetProcAddress(powrprof, "SetSuspendState")));
    const bool ok = suspend && suspend(FALSE, FALSE, FALSE);
    FreeLibrary(powrprof);
    return ok;
  }
};

}  // namespace

Power& SystemPower() {
  static SystemPowerWin32 power;
  return power;
}

}  // namespace orvane::platform
