/*
 * Builds each host text as a complete string before copying it with its terminator; an overlong
 * list name is shortened, an overlong script text refused.
 */
#include "filter/host_text.h"

#include <algorithm>
#include <cstring>

#include "filter/ansi_text.h"

void WriteListText(char* buffer, std::wstring_view languageName) {
  // The 4 bytes kept back are the space, both brackets and the terminator, leaving 76 for the
  // name.
  const std::string text = " (" + WideTo8Bit(languageName, kListTextBuffer - 4) + ")";
  std::memcpy(buffer, text.c_str(), text.size() + 1);
}

std::string ScriptText(std::string_view path, const std::optional<SubtitleSettings>& settings) {
  std::string text = "Config(\"";
  for (const char c : path) {
    if (c == '\\') text += '\\';
    text += c;
  }
  text += '"';
  if (settings) {
    for (const int value : {settings->language, settings->timeOffsetMs, settings->opacity})
      text += ", " + std::to_string(value);
  }
  return text + ")";
}

bool WriteScriptText(char* buffer, int length, std::wstring_view title, std::wstring_view indexPath,
                     const std::optional<SubtitleSettings>& settings) {
  if (length <= 0) return false;
  // Later refusals thus leave an empty string.
  buffer[0] = '\0';
  const std::optional<std::wstring> named = Has8BitForm(title) ? std::wstring(title) : ShortPath(indexPath);
  if (!named) return false;
  std::wstring path = *named;
  // Replaced while still wide, so a double-byte character's 0x5C byte is not mistaken for a
  // separator.
  std::replace(path.begin(), path.end(), L'\\', L'/');
  // A path cut to the length already makes a text too long for it.
  const std::string text = ScriptText(WideTo8Bit(path, static_cast<std::size_t>(length)), settings);
  // Equality fails too: length 300 holds 299 bytes plus the terminator.
  if (text.size() >= static_cast<std::size_t>(length)) return false;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}
