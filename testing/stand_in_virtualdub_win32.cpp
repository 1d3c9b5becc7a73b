// Stand-in for VirtualDub on Windows: keeps a top-level window of class "VirtualDub" while it
// runs, records its arguments once that window exists, runs the job list it is given, stays a
// while, then exits.
#include <windows.h>
#include <shellapi.h>

#include "platform/wide.h"
#include "testing/stand_in_jobs.h"
#include "testing/stand_in_virtualdub.h"

namespace {

std::filesystem::path ProgramFolder() {
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return std::filesystem::path(std::wstring(path, n)).parent_path();
}

std::vector<std::string> Arguments() {
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(orvane::platform::Utf8FromWide(argv[i]));
  LocalFree(argv);
  return args;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = instance;
  wc.lpszClassName = L"VirtualDub";
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, L"VirtualDub", L"VirtualDub", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, 320, 200, nullptr, nullptr, instance, nullptr);

  std::filesystem::path folder = ProgramFolder();
  const std::vector<std::string> args = Arguments();
  orvane::testing::AppendStartRecord(folder, args);
  // The window stays while the jobs run; a stop midway ends the program at once.
  // Killed as the task manager would: no clean-up, exit status 1.
  if (!orvane::testing::RunJobList(folder, args, [] { TerminateProcess(GetCurrentProcess(), 1); })) return 0;

  SetTimer(nullptr, 0, static_cast<UINT>(orvane::testing::StayMilliseconds(folder)), nullptr);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_TIMER) break;
    DispatchMessageW(&msg);
  }
  DestroyWindow(window);
  return 0;
}
