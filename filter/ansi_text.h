#pragma once
// 8-bit text at the host's interface: the system's ANSI code page on Windows,
// UTF-8 elsewhere. Characters without an 8-bit form become the code page's
// default character.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// At most maxBytes bytes, cut before the first character that does not fit.
std::string WideTo8Bit(std::wstring_view text, std::size_t maxBytes);
std::wstring EightBitToWide(std::string_view text);

bool Has8BitForm(std::wstring_view text);
// The short form of an existing file's path (8.3 names are ASCII), where the file
// system gives one that has an 8-bit form; else nothing.
std::optional<std::wstring> ShortPath(std::wstring_view path);
