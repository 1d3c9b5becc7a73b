/*
 * Judges by the last part of the path alone, without asking the file system.
 */
#include "platform/file_attributes.h"

namespace orvane::platform {

bool IsHiddenOrSystem(const std::filesystem::path& path) {
  const auto name = path.filename().native();
  return !name.empty() && name[0] == '.';
}

}  // namespace orvane::platform
