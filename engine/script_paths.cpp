/*
 * Applies one byte test for characters that would break a script and reports it as a bool, an
 * exception or a message, the AviSynth variant checking the code page only once that test has
 * passed.
 */
#include "engine/script_paths.h"

#include "platform/codepage.h"
#include "platform/errors.h"

namespace orvane {

// A double quote, or a control character: C0, DEL, or C1 (U+0080 to U+009F, "\xC2\x80" to "\xC2\x9F").
bool CanNameInScript(std::string_view path) {
  for (size_t i = 0; i < path.size(); ++i) {
    const auto c = static_cast<unsigned char>(path[i]);
    if (c == '"' || c < 0x20 || c == 0x7F) return false;
    // 0xC2 leads U+0080 to U+00BF, so the second byte decides: C2 85 is refused, C2 A0 passes. The
    // length check keeps a final 0xC2 from reading past the end.
    if (c == 0xC2 && i + 1 < path.size() && static_cast<unsigned char>(path[i + 1]) <= 0x9F) return false;
  }
  return true;
}

void RequireScriptablePath(std::string_view path) {
  if (!CanNameInScript(path))
    throw ConversionError("A path with a double quote or a control character cannot be named in a script: " +
                          std::string(path));
}

std::string ScriptPathRefusal(std::string_view path, TextId what) {
  if (CanNameInScript(path)) return {};
  return Text(TextId::NotInScript, {Text(what)}) + "\r\n" + std::string(path);
}

std::string AvsPathRefusal(std::string_view path, TextId what) {
  std::string refusal = ScriptPathRefusal(path, what);
  if (refusal.empty() && !platform::IsAnsiRepresentable(path))
    refusal = Text(TextId::NotInCodePage, {Text(what)}) + "\r\n" + std::string(path);
  return refusal;
}

}  // namespace orvane
