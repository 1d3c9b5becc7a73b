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

// Whether the stream is a console (a terminal), not a file or a pipe.
bool IsConsole(StdStream stream);

// From now on Ctrl+C, Ctrl+Break and closing the console (POSIX: SIGINT, SIGTERM, SIGHUP) no
// longer end the program at once: each asks it to stop, which ConsoleStopAsked then tells. A
// closing console waits (a few seconds at most) until ConsoleStopDone.
void CatchConsoleStop();
bool ConsoleStopAsked();
void ConsoleStopDone();

}  // namespace orvane::platform
