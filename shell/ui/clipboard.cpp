/*
 * Moves text between UTF-8 strings and the Windows clipboard, opening and closing it within each
 * call.
 */
#include "shell/ui/clipboard.h"

#include <cstring>

#include "shell/ui/win.h"

namespace orvane::ui {

bool SetClipboardText(std::string_view text) {
  std::wstring wide = Wide(text);
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  // One unit more than the text, for the terminating null.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
  bool ok = false;
  if (memory) {
    std::memcpy(GlobalLock(memory), wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    ok = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    // Once SetClipboardData succeeds the system owns the block; only a refused one is still ours
    // to free.
    if (!ok) GlobalFree(memory);
  }
  CloseClipboard();
  return ok;
}

std::string ClipboardText() {
  if (!OpenClipboard(nullptr)) return {};
  std::string text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = Utf8(static_cast<const wchar_t*>(GlobalLock(data)));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

}  // namespace orvane::ui
