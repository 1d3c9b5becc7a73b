#pragma once
// The system's text for a Win32 error code, in English as the program's other messages.
#include <string>

namespace orvane::platform {

std::string ErrorText(unsigned long error);  // a DWORD

}  // namespace orvane::platform
