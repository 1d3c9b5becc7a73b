#include "filter/host_text.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "filter/ansi_text.h"

void WriteListText(char* buffer, std::wstring_view languageName) {
  std::sprintf(buffer, " (%s)", WideTo8Bit(languageName, kMaxTextBytes).c_str());
}

void WriteScriptText(char* buffer, int length, std::wstring_view title) {
  if (length <= 0) return;
  std::wstring path(title);
  std::replace(path.begin(), path.end(), L'\\', L'/');
  std::snprintf(buffer, static_cast<std::size_t>(length), "Config(\"%s\")",
                WideTo8Bit(path, kMaxTextBytes).c_str());
}
