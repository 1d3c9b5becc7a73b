#pragma once
// The subtitle file beside a source: the source's name with the extension ".ass", ".ssa", ".psb",
// ".smi", ".sub" or ".srt", the last of these that exists winning, and ".idx" above them all when
// its ".sub" is there too. Each folder is listed once and the listing kept for the sources of that
// folder that follow, so that a folder of thousands of files is not searched once per missing name.
#include <map>
#include <string>
#include <string_view>

#include "platform/folder_names.h"

namespace orvane {

class SubtitleChooser {
 public:
  // The chosen subtitle's full path (the source's path with the subtitle extension); empty when none.
  std::string Choose(std::string_view sourcePath);

 private:
  std::map<std::string, platform::FolderNames, std::less<>> folders_;
};

}  // namespace orvane
