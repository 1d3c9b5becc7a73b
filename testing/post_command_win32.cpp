// For the demo: gives a command to a running window as its menu would, so that a script can start
// a batch in the window under Wine. post_command CLASS ID posts WM_COMMAND ID to the first
// top-level window of that class; exit status 1 when there is none.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  HWND window = FindWindowW(argv[1], nullptr);
  if (!window) return 1;
  return PostMessageW(window, WM_COMMAND, static_cast<WPARAM>(std::wcstol(argv[2], nullptr, 10)), 0) ? 0 : 1;
}
