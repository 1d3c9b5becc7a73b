#pragma once
// A path shortened to a width, so that its file name stays readable: "C:\我的视频\...\clip.avi".
#include <functional>
#include <string>
#include <string_view>

namespace orvane::shell {

// The width of a UTF-8 text as shown.
using MeasureText = std::function<int(std::string_view text)>;

// The path when it fits; else as much of its start as fits before "...\" and the file name; when
// the name alone does not fit, "..." and as much of the name's end as fits (names that differ, differ
// mostly there). Cut between characters only.
std::string CompactPath(std::string_view path, int width, const MeasureText& measure);

}  // namespace orvane::shell
