/*
 * Picks the help document, testing the form of the name before looking on disk.
 */
#include "shell/logic/help_document.h"

#include "engine/files.h"
#include "engine/text.h"

namespace orvane::shell {

std::string HelpDocumentPath(std::string_view appDir, std::string_view named) {
  const bool plainName = named.find_first_of("\\/:") == std::string_view::npos && AsciiLower(named).ends_with(".rtf");
  // Joined without a separator, so `appDir` must already end in one.
  const std::string path = std::string(appDir) + std::string(named);
  if (plainName && FileExists(path)) return path;
  return std::string(appDir) + "Readme_CHT.rtf";
}

}  // namespace orvane::shell
