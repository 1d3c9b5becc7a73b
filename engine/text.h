#pragma once
// UTF-8 inside; wide text at Win32 calls and at MediaInfo.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

std::wstring Utf8ToWide(std::string_view utf8);  // UTF-16 on Windows, UTF-32 on Linux
std::string WideToUtf8(std::wstring_view wide);
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// Bytes read as UTF-8, or UTF-16 units, where whatever does not decode becomes U+FFFD.
std::string ValidUtf8(std::string_view bytes);
std::string Utf16ToUtf8Replacing(std::u16string_view utf16);

// File-system paths from and to UTF-8 text (wide paths on Windows).
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

std::string AsciiLower(std::string_view text);

// The parts of `text` between the separators (one part more than there are separators).
std::vector<std::string_view> SplitAt(std::string_view text, char separator);

}  // namespace orvane
