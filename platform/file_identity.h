#pragma once
// Which file a path reaches, whatever its spelling (links, case, short names, trailing dots, two
// drive letters for one folder): two paths name the same file when their identities are equal.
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

// None when nothing (or nothing that may be opened) is there.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);

}  // namespace orvane::platform
