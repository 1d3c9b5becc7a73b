#pragma once
// Rules that tie the option controls together, free of any window.
#include <optional>
#include <string>
#include <string_view>

#include "engine/texts.h"

namespace orvane::shell {

// Key filters of the size boxes and the frame-rate box: Backspace, Enter and digits; "." for the rate.
bool KeepSizeKey(wchar_t ch);
bool KeepFpsKey(wchar_t ch);

// The cbFPS text after cbRotate changed, with cbVideoSize at `videoSizeIndex`; none: unchanged.
std::optional<std::string> FpsAfterRotate(int videoSizeIndex, bool rotate);

// Why size boxes left with these texts are refused (an empty box, 0, anything but an even number
// the boxes take), the width's reason first; none when both are taken.
std::optional<TextId> SizeRefusal(std::string_view width, std::string_view height);

}  // namespace orvane::shell
