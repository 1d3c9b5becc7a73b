#pragma once
#include <string>

namespace orvane {

// Writes the cbPriority index into byte 2 of VirtualDub's "Main prefs" registry value. When the value
// is missing, Regedit is started (hidden, not waited for) on AppDir's "Priority.reg" if it exists.
void WriteVirtualDubPriority(int priorityIndex, const std::string& appDir);

}  // namespace orvane
