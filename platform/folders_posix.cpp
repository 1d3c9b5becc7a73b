#include "platform/folders.h"

#include <filesystem>
#include <string>

namespace orvane::platform {

bool ShellDeleteFolder(std::string_view pathUtf8) {
  std::filesystem::path path{std::string(pathUtf8)};
  std::error_code ec;
  // remove_all reports no error for a missing path, so existence is tested first; symlink_status
  // lets a broken link count as existing.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return false;
  std::filesystem::remove_all(path, ec);
  return !ec;
}

}  // namespace orvane::platform
