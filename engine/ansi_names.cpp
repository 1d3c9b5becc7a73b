#include "engine/ansi_names.h"

#include <filesystem>
#include <system_error>

#include "engine/text.h"
#include "platform/codepage.h"
#include "platform/short_names.h"

namespace orvane {

NoAnsiName::NoAnsiName(const std::string& pathUtf8)
    : std::runtime_error("No name in the system code page for " + pathUtf8), path_(pathUtf8) {}

AnsiNames::AnsiNames(std::string linkFolder) : linkFolder_(std::move(linkFolder)) {}

std::string AnsiNames::For(const std::string& pathUtf8) {
  // A path of no file is left as it is: no other name would open anything either.
  std::error_code gone;
  if (platform::IsAnsiRepresentable(pathUtf8) || !std::filesystem::exists(PathFromUtf8(pathUtf8), gone))
    return pathUtf8;
  if (std::string shortForm = platform::ShortPathName(pathUtf8);
      !shortForm.empty() && platform::IsAnsiRepresentable(shortForm))
    return shortForm;
  if (linkFolder_.empty()) throw NoAnsiName(pathUtf8);
  // The extension tells AviSynth's readers the kind of file; one the code page lacks is left out.
  std::string extension = PathToUtf8(PathFromUtf8(pathUtf8).extension());
  if (!platform::IsAnsiRepresentable(extension)) extension.clear();
  const std::string link = linkFolder_ + "link" + std::to_string(links_++) + extension;
  std::error_code ec;
  std::filesystem::create_hard_link(PathFromUtf8(pathUtf8), PathFromUtf8(link), ec);
  if (ec) throw NoAnsiName(pathUtf8);  // another volume, or a file system without links
  return link;
}

}  // namespace orvane
