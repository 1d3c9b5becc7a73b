#pragma once
// Which paths a script can name. A script string ends at a double quote and a script line at a line
// break, so a path holding either, or any other control character, would change what the script does.
#include <string>
#include <string_view>

#include "engine/texts.h"

namespace orvane {

// False when the path holds a double quote or a control character.
bool CanNameInScript(std::string_view path);
// ConversionError naming the path when it holds a double quote or a control character.
void RequireScriptablePath(std::string_view path);

// The message refusing a path before anything is written, naming it on its second line (`what` is
// TextId::SourceFileName, say), or empty when a processing script can name it.
std::string ScriptPathRefusal(std::string_view path, TextId what);
// The same for a path that an AviSynth script names, which also needs a form in the ANSI code page.
std::string AvsPathRefusal(std::string_view path, TextId what);

}  // namespace orvane
