#pragma once
// VirtualDub processing scripts: open an AviSynth script, set audio, frame rate, range and codec,
// save an AVI. The result is a byte string (ASCII plus the raw bytes of the path escaping): write it as is.
#include <string>
#include <string_view>

#include "engine/file_info.h"
#include "engine/settings.h"
#include "engine/vcf.h"

namespace orvane {

// Every occurrence of `pattern` replaced, left to right, never overlapping; the inserted text is not
// searched again. Without `caseSensitive` ASCII letters match either case. An empty pattern matches nothing.
std::string StrReplaceAll(std::string_view text, std::string_view pattern, std::string_view replacement,
                          bool caseSensitive);

// Each character of the text: below 0x80 as is, up to 0x7FF as two raw UTF-8 bytes, up to 0xFFFF as
// three "\xHH" escapes, above (an emoji) as the four of its UTF-8 sequence.
std::string AnsiToEscapedUtf8(std::string_view text);

// Backslashes doubled, escaped as above, ASCII letters lower-cased.
std::string MakeVDScriptPath(std::string_view path);

// ConversionError for a cbFPS text that is no number, or a path holding a double quote or a control character.
std::string CreateVDScript_Mode1(std::string_view avsPath, std::string_view outputPath, const ConversionSettings& s,
                                 const TFileInfo& cur, const VcfCodecLines& lines);
// One pass (1 or 2) of a two-pass encode; both passes write the same output file.
std::string CreateVDScript_Mode1_2pass(std::string_view avsPath, std::string_view outputPath,
                                       const ConversionSettings& s, const TFileInfo& cur, const VcfCodecLines& lines,
                                       int pass);

}  // namespace orvane
