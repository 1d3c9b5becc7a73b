#pragma once
// UTF-8 to and from UTF-16 at Win32 calls (Windows build only).
#include <string>
#include <string_view>

namespace orvane::platform {

std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);

}  // namespace orvane::platform
