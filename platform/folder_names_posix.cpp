/*
 * Reads the names once into a sorted vector that Contains searches, so later changes to the folder
 * go unseen.
 */
#include "platform/folder_names.h"

#include <dirent.h>

#include <algorithm>

namespace orvane::platform {

FolderNames::FolderNames(std::string_view folderUtf8) {
  const std::string folder = folderUtf8.empty() ? std::string(".") : std::string(folderUtf8);
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = readdir(dir)) names_.emplace_back(entry->d_name);
  closedir(dir);
  std::sort(names_.begin(), names_.end());
  listed_ = true;
}

bool FolderNames::Contains(std::string_view nameUtf8) const {
  // The comparison must order names as the sort did; string and string_view both compare byte by
  // byte.
  return std::binary_search(names_.begin(), names_.end(), nameUtf8,
                            [](std::string_view a, std::string_view b) { return a < b; });
}

}  // namespace orvane::platform
