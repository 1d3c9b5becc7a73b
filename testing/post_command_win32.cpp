// For the demo: gives a running window what its user would, so that a script can start a batch
// in the window under Wine and show its list's last columns.
//   post_command CLASS ID        posts WM_COMMAND ID (a menu command) to the window of that class
//   post_command CLASS scroll DX scrolls the window's list view DX pixels to the right
// Exit status 1 when there is no such window.
#include <windows.h>
#include <commctrl.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  HWND window = FindWindowW(argv[1], nullptr);
  if (!window) return 1;
  if (argc == 4 && std::wcscmp(argv[2], L"scroll") == 0) {
    HWND list = FindWindowExW(window, nullptr, WC_LISTVIEWW, nullptr);
    if (!list) return 1;
    SendMessageW(list, LVM_SCROLL, static_cast<WPARAM>(std::wcstol(argv[3], nullptr, 10)), 0);
    return 0;
  }
  return PostMessageW(window, WM_COMMAND, static_cast<WPARAM>(std::wcstol(argv[2], nullptr, 10)), 0) ? 0 : 1;
}
