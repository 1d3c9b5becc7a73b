#pragma once
// The two texts the host asks of a filter instance.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The list text's buffer, whose size the host does not pass: 128 bytes, of which a host
// may have filled all but the last 80 before it calls.
constexpr std::size_t kListTextBuffer = 80;

// " (name)" for the filter list, the name cut before the character that would
// not fit kListTextBuffer with the text's end.
void WriteListText(char* buffer, std::wstring_view languageName);

// What the configuration dialog chooses, as the script's second form carries it.
struct SubtitleSettings {
  int language;
  int timeOffsetMs;
  int opacity;
  friend bool operator==(const SubtitleSettings&, const SubtitleSettings&) = default;
};

// Config("path"), or Config("path", language, offset, opacity) when settings are
// given. The host reads a backslash in a string as escaping the next byte, so
// every 0x5C byte of the 8-bit path is written twice: in a double-byte code page
// it can be the second byte of a character.
std::string ScriptText(std::string_view path, const std::optional<SubtitleSettings>& settings);

// ScriptText of the title with "/" for every backslash. A title with characters
// the ANSI code page lacks is named by the short form of its index file, which
// opens the set as the title does. A text that does not fit the buffer's length
// whole, or a set with no 8-bit name at all, is not written: it would not open again.
bool WriteScriptText(char* buffer, int length, std::wstring_view title, std::wstring_view indexPath,
                     const std::optional<SubtitleSettings>& settings);
