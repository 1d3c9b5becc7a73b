#pragma once
// The names in one folder, read with one listing and matched as the file system matches names:
// without regard to case on Windows (short names too), byte for byte on POSIX.
#include <string>
#include <string_view>
#include <vector>

namespace orvane::platform {

class FolderNames {
 public:
  // Lists the folder; an empty path is the current folder. A folder that cannot be listed
  // leaves every name unknown.
  explicit FolderNames(std::string_view folderUtf8);

  // True when the folder could be listed.
  bool Listed() const { return listed_; }
  // Whether an entry of that name (file or folder) was in the listing.
  bool Contains(std::string_view nameUtf8) const;

 private:
  bool listed_ = false;
#ifdef _WIN32
  std::vector<std::wstring> names_;  // sorted as the file system compares them
#else
  std::vector<std::string> names_;  // sorted
#endif
};

}  // namespace orvane::platform
