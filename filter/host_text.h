#pragma once
// The two texts the host asks of a filter instance.
#include <string_view>

constexpr int kMaxTextBytes = 255;  // of a name or path in either text

// " (name)" for the filter list. The host's buffer holds it whole.
void WriteListText(char* buffer, std::wstring_view languageName);

// Config("path") with "/" for every backslash, cut to the buffer's length.
void WriteScriptText(char* buffer, int length, std::wstring_view title);
