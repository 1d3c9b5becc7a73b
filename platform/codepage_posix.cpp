#include "platform/codepage.h"

#include <iconv.h>
#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/errors.h"

namespace orvane::platform {
namespace {

int g_codePage = 936;

// glibc knows the Windows code pages by their Windows numbers ("CP936", "CP950", "CP1252").
std::string IconvName(int codePage) { return codePage == 65001 ? "UTF-8" : "CP" + std::to_string(codePage); }

// Bytes of the UTF-8 character that begins with `lead`.
size_t Utf8Length(unsigned char lead) { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1; }

// Converts all of `in`; returns false when a character has no form in the target or does not decode,
// unless there is a `replacement`: then it stands for that character and the conversion goes on.
bool Convert(const std::string& from, const std::string& to, std::string_view in, std::string& out,
             std::string_view replacement = {}) {
  iconv_t cd = iconv_open(to.c_str(), from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) throw ConversionError("Code page not supported: " + from + " to " + to);
  out.clear();
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char buffer[1024];
  bool ok = true;
  while (srcLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer, dst - buffer);
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      if (replacement.empty()) {
        ok = false;
        break;
      }
      out += replacement;
      size_t skip = std::min(from == "UTF-8" ? Utf8Length(static_cast<unsigned char>(*src)) : 1, srcLeft);
      src += skip;
      srcLeft -= skip;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return ok;
}

}  // namespace

int AnsiCodePage() { return g_codePage; }
void SetAnsiCodePage(int codePage) { g_codePage = codePage; }

std::string Utf8ToAnsi(std::string_view utf8) {
  std::string out;
  if (!Convert("UTF-8", IconvName(g_codePage), utf8, out))
    throw ConversionError("Text cannot be written in code page " + std::to_string(g_codePage) + ": " +
                          std::string(utf8));
  return out;
}

std::string AnsiToUtf8(std::string_view ansi) {
  std::string out;
  if (!Convert(IconvName(g_codePage), "UTF-8", ansi, out))
    throw ConversionError("Text is not valid in code page " + std::to_string(g_codePage));
  return out;
}

bool IsAnsiRepresentable(std::string_view utf8) {
  std::string out;
  return Convert("UTF-8", IconvName(g_codePage), utf8, out);
}

std::string AnsiToUtf8Replacing(std::string_view ansi) {
  std::string out;
  Convert(IconvName(g_codePage), "UTF-8", ansi, out, "\xEF\xBF\xBD");
  return out;
}

std::string Utf8ToAnsiReplacing(std::string_view utf8) {
  std::string out;
  Convert("UTF-8", IconvName(g_codePage), utf8, out, "?");
  return out;
}

std::string UpperCaseForFileNames(std::string_view utf8) {
  std::string wide;
  if (!Convert("UTF-8", "WCHAR_T", utf8, wide)) return std::string(utf8);
  // Unicode case mapping, whatever the process's own locale.
  static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  for (size_t i = 0; i + sizeof(wchar_t) <= wide.size(); i += sizeof(wchar_t)) {
    wchar_t c;
    std::memcpy(&c, wide.data() + i, sizeof c);
    c = unicode ? static_cast<wchar_t>(towupper_l(static_cast<wint_t>(c), unicode)) : c;
    std::memcpy(wide.data() + i, &c, sizeof c);
  }
  std::string upper;
  return Convert("WCHAR_T", "UTF-8", wide, upper) ? upper : std::string(utf8);
}

}  // namespace orvane::platform
