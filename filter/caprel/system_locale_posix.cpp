// No interface language here; 8-bit text is in code page 936 (GBK), as on the target systems.
#include <iconv.h>

#include <cerrno>

#include "filter/caprel/system_locale.h"
#include "filter/caprel/utf8.h"

namespace caprel {

InterfaceLanguage UserInterfaceLanguage() { return InterfaceLanguage::English; }

std::wstring AnsiToWide(std::string_view bytes) {
  const iconv_t cd = iconv_open("WCHAR_T", "CP936");
  if (cd == reinterpret_cast<iconv_t>(-1)) return FromUtf8(bytes);
  std::wstring out;
  char* in = const_cast<char*>(bytes.data());
  std::size_t left = bytes.size();
  while (left > 0) {
    wchar_t buffer[256];
    char* at = reinterpret_cast<char*>(buffer);
    std::size_t room = sizeof buffer;
    const std::size_t done = iconv(cd, &in, &left, &at, &room);
    out.append(buffer, static_cast<std::size_t>(reinterpret_cast<wchar_t*>(at) - buffer));
    if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
      out += kReplacementCharacter;  // a byte that starts no character of the code page
      ++in;
      --left;
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace caprel
