#pragma once
// Which file a path reaches, whatever its spelling (links, case, short names, trailing dots, two
// drive letters for one folder): two paths name the same file when their identities are equal.
// And a file's stamp: identity, size and write time in the system's finest units, enough to tell
// that a file was written again.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace orvane::platform {

struct FileIdentity {
  std::uint64_t Volume = 0;  // POSIX: the device; Windows: the volume serial number
  std::uint64_t Index = 0;   // POSIX: the inode; Windows: the file index
  bool operator==(const FileIdentity&) const = default;
};

struct FileIdentityHash {
  std::size_t operator()(const FileIdentity& id) const { return std::hash<std::uint64_t>()(id.Index * 31 + id.Volume); }
};

struct FileStamp {
  FileIdentity Identity;
  std::uint64_t Size = 0;
  std::int64_t WriteTime = 0;  // POSIX: nanoseconds; Windows: 100-nanosecond units
  bool operator==(const FileStamp&) const = default;
};

// None when nothing (or nothing that may be opened) is there. Folders have identities too.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);
// None unless an ordinary file is there.
std::optional<FileStamp> StampOf(const std::filesystem::path& path);

}  // namespace orvane::platform
