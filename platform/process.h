#pragma once
// Starting outside programs without waiting for them, and noticing their windows.
#include <string>
#include <string_view>
#include <vector>

namespace orvane::platform {

enum class ShowMode { Hidden, Normal, Default };

// Starts the program (or opens the document) with the parameters as one command-line text and
// returns at once. True when the system accepted the start. POSIX: the parameters are split as a
// Windows command line is, and a Windows ".exe" goes through wine when wine is installed.
bool StartProgram(std::string_view exeUtf8, std::string_view parameters, ShowMode show);

// The arguments a Windows program sees for this command-line text (blanks separate, double quotes
// group, backslashes escape only before a double quote).
std::vector<std::string> SplitCommandLine(std::string_view parameters);

// True when a top-level window of that window class exists (never on POSIX, which has none).
bool TopLevelWindowExists(std::string_view className);

}  // namespace orvane::platform
