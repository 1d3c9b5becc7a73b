#pragma once
// The forms in which Windows programs save text files: a byte-order mark for UTF-8 or for UTF-16
// in either byte order, or no mark (the ANSI code page, or UTF-8 without its mark). Splitting into
// lines needs no decoding: CR and LF never appear inside a character of these forms.
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

enum class TextForm { Unmarked, Utf8, Utf16Le, Utf16Be };

// The form the bytes' mark gives them.
TextForm FormByMark(std::string_view bytes);
std::string_view ByteOrderMark(TextForm form);
// CR LF in the form's units.
std::string_view LineEnd(TextForm form);

// The lines of the text after its mark, as bytes in its form, without their ends (CR LF or LF).
// A last line without an end counts; an odd byte at the end of UTF-16 text is left out.
std::vector<std::string> SplitLines(std::string_view bytes, TextForm form);

// UTF-16 text of a line to and from its bytes (UTF-16 forms only). FromUtf16Line throws
// ConversionError for a unit that does not decode unless `replace`: then it becomes U+FFFD.
std::string FromUtf16Line(std::string_view bytes, TextForm form, bool replace);
std::string ToUtf16Line(std::string_view utf8, TextForm form);

}  // namespace orvane
