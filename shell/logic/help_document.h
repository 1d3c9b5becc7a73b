#pragma once
// Which help document the help command opens.
#include <string>
#include <string_view>

namespace orvane::shell {

// AppDir + `named` (the language's document) when it is a plain .rtf name and the folder has it,
// else AppDir + "Readme_CHT.rtf", the document every application folder has had. A language file
// names a document of the application folder, never anything to run elsewhere.
std::string HelpDocumentPath(std::string_view appDir, std::string_view named);

}  // namespace orvane::shell
