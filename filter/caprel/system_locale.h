#pragma once
// What the library takes from the system's settings: the user's interface
// language, and the ANSI code page that 8-bit text in an index is written in.
#include <string>
#include <string_view>

#include "filter/caprel/interface_texts.h"

namespace caprel {

// English where the system has no interface language of its own.
InterfaceLanguage UserInterfaceLanguage();
// A byte that does not decode becomes the replacement character.
std::wstring AnsiToWide(std::string_view bytes);

}  // namespace caprel
