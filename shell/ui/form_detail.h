#pragma once
// What the form's source files share.
#include "shell/ui/win.h"

namespace orvane::ui {

inline HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

// The size of one line of text in the font.
SIZE TextSize(HFONT font, const std::wstring& text);

}  // namespace orvane::ui
