#pragma once
// Windows headers as the control layer uses them: wide calls, no min/max macros.
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <string>
#include <string_view>

#include "platform/wide.h"

namespace orvane::ui {

// Text at the Win32 calls, by the platform's one conversion.
inline std::wstring Wide(std::string_view utf8) { return platform::WideFromUtf8(utf8); }
inline std::string Utf8(std::wstring_view wide) { return platform::Utf8FromWide(wide); }

}  // namespace orvane::ui
