/*
 * Recognises a text file's encoding by its byte-order mark, splits its bytes into lines, and
 * converts single lines between UTF-16 bytes and UTF-8. One table holds the mark and line end of
 * each form, and the other functions work from the form found there. Splitting leaves the lines in
 * the file's own encoding, so UTF-16 lines still need FromUtf16Line.
 */
#include "engine/text_form.h"

#include <iterator>

#include "engine/text.h"

namespace orvane {
namespace {

struct Form {
  TextForm form;
  std::string_view mark;
  std::string_view lineEnd;
};
// The UTF-16 line ends contain zero bytes, so their length is given; otherwise the view would stop
// at the first zero.
constexpr Form kForms[] = {
    {TextForm::Utf8, "\xEF\xBB\xBF", "\r\n"},
    {TextForm::Utf16Le, "\xFF\xFE", std::string_view("\r\0\n\0", 4)},
    {TextForm::Utf16Be, "\xFE\xFF", std::string_view("\0\r\0\n", 4)},
    {TextForm::Unmarked, "", "\r\n"},  // matches every text, so last
};

const Form& Of(TextForm form) {
  for (const Form& f : kForms)
    if (f.form == form) return f;
  return kForms[std::size(kForms) - 1];
}

bool IsUtf16(TextForm form) { return form == TextForm::Utf16Le || form == TextForm::Utf16Be; }

}  // namespace

TextForm FormByMark(std::string_view bytes) {
  // Needs no end test, because the empty mark of the last entry matches.
  const Form* f = kForms;
  while (!bytes.starts_with(f->mark)) ++f;
  return f->form;
}

std::string_view ByteOrderMark(TextForm form) { return Of(form).mark; }
std::string_view LineEnd(TextForm form) { return Of(form).lineEnd; }

std::vector<std::string> SplitLines(std::string_view bytes, TextForm form) {
  const size_t unit = IsUtf16(form) ? 2 : 1;
  const size_t low = form == TextForm::Utf16Be ? 1 : 0;  // where a unit keeps its ASCII byte
  if (bytes.starts_with(Of(form).mark)) bytes.remove_prefix(Of(form).mark.size());
  // Drops an odd byte at the end of UTF-16 text, so that a whole unit can be read at each step.
  bytes = bytes.substr(0, bytes.size() / unit * unit);
  auto isUnit = [&](size_t at, char c) { return unit == 1 ? bytes[at] == c : bytes[at + low] == c && bytes[at + 1 - low] == '\0'; };
  auto withoutCr = [&](size_t from, size_t to) {
    // The CR must lie inside this line, so an empty line never reaches back before its start.
    if (to >= from + unit && isUnit(to - unit, '\r')) to -= unit;
    return std::string(bytes.substr(from, to - from));
  };
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at = 0; at < bytes.size(); at += unit) {
    if (!isUnit(at, '\n')) continue;
    lines.push_back(withoutCr(start, at));
    start = at + unit;
  }
  // A last line without a line end still counts, but a line end at the very end adds no empty
  // line: "a\n" gives one line.
  if (start < bytes.size()) lines.push_back(withoutCr(start, bytes.size()));
  return lines;
}

std::string FromUtf16Line(std::string_view bytes, TextForm form, bool replace) {
  // Where the high byte stands in a unit: the little-endian bytes 2D 4E give 0x4E2D.
  const int high = form == TextForm::Utf16Be ? 0 : 1;
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i + 1 - high]) |
                                     static_cast<unsigned char>(bytes[2 * i + high]) << 8);
  return replace ? Utf16ToUtf8Replacing(units) : Utf16ToUtf8(units);
}

std::string ToUtf16Line(std::string_view utf8, TextForm form) {
  std::string bytes;
  for (char16_t u : Utf8ToUtf16(utf8)) {
    const char low = static_cast<char>(u & 0xFF), high = static_cast<char>(u >> 8);
    bytes += form == TextForm::Utf16Be ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

}  // namespace orvane
