/*
 * Opens the path just long enough to read its handle information, then builds the identity or the
 * stamp from that one answer. The handle is closed inside InformationOf, so callers hold only a
 * copy of the data.
 */
#include "platform/file_identity.h"

#include <windows.h>

namespace orvane::platform {
namespace {

std::optional<BY_HANDLE_FILE_INFORMATION> InformationOf(const std::filesystem::path& path) {
  // No access asked and every sharing allowed: a file VirtualDub is writing opens too. Backup
  // semantics open folders as well.
  HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  // The result is kept until the handle is closed, so that failure and success both release it.
  const bool known = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  if (!known) return std::nullopt;
  return info;
}

// Widening comes before the shift, as shifting a 32-bit value by 32 is undefined. High 1 and low 2
// give 4294967298.
std::uint64_t Joined(DWORD high, DWORD low) { return (static_cast<std::uint64_t>(high) << 32) | low; }

FileIdentity IdentityIn(const BY_HANDLE_FILE_INFORMATION& info) {
  // A file index is unique only within its volume, so the serial number has to go with it.
  return {info.dwVolumeSerialNumber, Joined(info.nFileIndexHigh, info.nFileIndexLow)};
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
  const auto info = InformationOf(path);
  if (!info) return std::nullopt;
  return IdentityIn(*info);
}

std::optional<FileStamp> StampOf(const std::filesystem::path& path) {
  const auto info = InformationOf(path);
  if (!info || (info->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
  return FileStamp{IdentityIn(*info), Joined(info->nFileSizeHigh, info->nFileSizeLow),
                   static_cast<std::int64_t>(Joined(info->ftLastWriteTime.dwHighDateTime,
                                                    info->ftLastWriteTime.dwLowDateTime))};
}

}  // namespace orvane::platform
