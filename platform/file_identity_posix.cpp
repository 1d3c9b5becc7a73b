/*
 * Takes identity and stamp from a single stat call, so the parts of a stamp belong together. stat
 * follows links, so a link has its target's identity and a broken one has none.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>

namespace orvane::platform {
namespace {

std::optional<struct stat> StatOf(const std::filesystem::path& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return std::nullopt;
  return st;
}

FileIdentity IdentityIn(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
  const auto st = StatOf(path);
  if (!st) return std::nullopt;
  return IdentityIn(*st);
}

std::optional<FileStamp> StampOf(const std::filesystem::path& path) {
  const auto st = StatOf(path);
  if (!st || !S_ISREG(st->st_mode)) return std::nullopt;
  // The time is joined into one number: 2 s and 5 ns give 2000000005.
  return FileStamp{IdentityIn(*st), static_cast<std::uint64_t>(st->st_size),
                   static_cast<std::int64_t>(st->st_mtim.tv_sec) * 1000000000 + st->st_mtim.tv_nsec};
}

}  // namespace orvane::platform
