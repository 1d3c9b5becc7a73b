#pragma once
// The standard output and error streams of a console program.
#include <string_view>

namespace orvane::platform {

enum class StdStream { Out, Err };

// Text (UTF-8) in the characters of whoever reads it: on Windows a console gets it through the
// console's own wide-character output, a file or pipe in the ANSI code page; elsewhere it goes as is.
void WriteText(StdStream stream, std::string_view utf8);

// Bytes exactly as they are (a script), whatever the stream is.
void WriteBytes(StdStream stream, std::string_view bytes);

}  // namespace orvane::platform
