#pragma once
// What the main window's source files share.
#include <string>
#include <string_view>

#include "shell/ui/win.h"

namespace orvane {

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
// Where VirtualDub must be, in the application folder.
constexpr std::string_view kVirtualDubInAppDir = "VirtualDub\\VirtualDub.exe";

// An information box titled with the program's name.
void Inform(std::string_view text);

}  // namespace orvane
