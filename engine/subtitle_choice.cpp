#include "engine/subtitle_choice.h"

#include <array>

#include "engine/files.h"
#include "platform/program_dir.h"

namespace orvane {
namespace {

// Tested in this order; a later hit replaces an earlier one.
constexpr std::array<std::string_view, 6> kSubtitleExtensions = {".ass", ".ssa", ".psb", ".smi", ".sub", ".srt"};

std::string WithoutExtension(std::string_view path) {
  const size_t nameStart = path.find_last_of("\\/:") + 1;  // npos + 1 == 0
  const size_t dot = path.rfind('.');
  return std::string(dot != std::string_view::npos && dot >= nameStart ? path.substr(0, dot) : path);
}

// Where the folder part of a path ends, by the platform's separators.
size_t NameStart(std::string_view path) {
  const std::string_view separators = platform::PathSeparator() == '\\' ? "\\/:" : "/";
  return path.find_last_of(separators) + 1;  // npos + 1 == 0
}

}  // namespace

std::string SubtitleChooser::Choose(std::string_view sourcePath) {
  const std::string base = WithoutExtension(sourcePath);
  const size_t nameStart = NameStart(base);
  const std::string_view folder = std::string_view(base).substr(0, nameStart);
  auto listing = folders_.find(folder);
  if (listing == folders_.end()) listing = folders_.emplace(std::string(folder), platform::FolderNames(folder)).first;
  const platform::FolderNames& names = listing->second;

  // A listed name is still looked at, so that only an ordinary file counts; a folder that
  // could not be listed is asked name by name.
  auto exists = [&](std::string_view extension) {
    const std::string path = base + std::string(extension);
    return (!names.Listed() || names.Contains(std::string_view(path).substr(nameStart))) && FileExists(path);
  };
  std::string_view found;
  bool withSub = false;
  for (std::string_view extension : kSubtitleExtensions) {
    if (!exists(extension)) continue;
    found = extension;
    withSub = withSub || extension == ".sub";
  }
  // A ".idx" is bitmap subtitles only together with its ".sub".
  if (withSub && exists(".idx")) found = ".idx";
  return found.empty() ? std::string() : base + std::string(found);
}

}  // namespace orvane
