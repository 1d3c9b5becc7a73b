#pragma once
#include <string>
#include <string_view>

namespace orvane::ui {

// Puts the text on the clipboard as plain (Unicode) text; false when the clipboard is busy.
bool SetClipboardText(std::string_view text);
std::string ClipboardText();

}  // namespace orvane::ui
