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
  const std::string base = linkFolder_ + "link" + std::to_string(links_++);
  const auto linkAs = [&](const std::filesystem::path& target, const std::string& link) {
    std::error_code ec;
    std::filesystem::create_hard_link(target, PathFromUtf8(link), ec);
    if (ec) throw NoAnsiName(pathUtf8);  // another volume, or a file system without links
  };
  linkAs(PathFromUtf8(pathUtf8), base + extension);
  // A subtitle's reader looks beside the name it is given: the index's stream, a style.
  std::filesystem::path stream = PathFromUtf8(pathUtf8);
  stream.replace_extension(".sub");
  std::filesystem::path style = PathFromUtf8(pathUtf8 + ".style");
  std::error_code unknown;
  if (AsciiLower(extension) == ".idx" && std::filesystem::exists(stream, unknown)) linkAs(stream, base + ".sub");
  if (std::filesystem::exists(style, unknown)) linkAs(style, base + extension + ".style");
  return base + extension;
}

}  // namespace orvane
