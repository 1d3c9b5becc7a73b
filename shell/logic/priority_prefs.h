#pragma once
// VirtualDub keeps its process priority in byte 2 of its binary "Main prefs" value.
#include <string>

namespace orvane::shell {

// Puts the cbPriority index (1 when nothing is selected) into byte 2. A value of fewer than three
// bytes has no such byte: it is left as it is and false comes back, so nothing is written.
bool SetPriorityByte(std::string& prefs, int priorityIndex);

}  // namespace orvane::shell
