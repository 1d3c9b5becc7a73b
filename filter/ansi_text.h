#pragma once
// 8-bit text at the host's interface: the system's ANSI code page on Windows,
// UTF-8 elsewhere. Characters without an 8-bit form become the code page's
// default character.
#include <cstddef>
#include <string>
#include <string_view>

// At most maxBytes bytes, cut before the first character that does not fit.
std::string WideTo8Bit(std::wstring_view text, std::size_t maxBytes);
std::wstring EightBitToWide(std::string_view text);
