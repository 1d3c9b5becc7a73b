#pragma once
// The ANSI code page at file boundaries. Inside, text is UTF-8.
// Windows: the system's code page (GetACP). POSIX: 936 unless a test picks another.
#include <string>
#include <string_view>

namespace orvane::platform {

int AnsiCodePage();
// POSIX only: lets tests run under another code page. No effect on Windows.
void SetAnsiCodePage(int codePage);

// Throws orvane::ConversionError when a character has no form in the code page.
std::string Utf8ToAnsi(std::string_view utf8);
std::string AnsiToUtf8(std::string_view ansi);
bool IsAnsiRepresentable(std::string_view utf8);

// As the Windows profile functions convert: a byte that does not decode becomes the system's
// replacement character, a character without a form in the code page its default character "?".
std::string AnsiToUtf8Replacing(std::string_view ansi);
std::string Utf8ToAnsiReplacing(std::string_view utf8);

// The text in upper case as the system compares file names, which it does without regard to case.
std::string UpperCaseForFileNames(std::string_view utf8);

}  // namespace orvane::platform
