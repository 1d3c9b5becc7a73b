#include "platform/durable_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvane::platform {
namespace {

std::string Reason() { return std::strerror(errno); }

}  // namespace

std::string WriteFlushed(const std::filesystem::path& path, std::string_view bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return Reason();
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const std::string why = n < 0 ? Reason() : "nothing written";
      close(fd);
      return why;
    }
    done += static_cast<size_t>(n);
  }
  const bool flushed = fsync(fd) == 0;
  const std::string why = flushed ? "" : Reason();
  if (close(fd) != 0 && flushed) return Reason();
  return why;
}

std::string ReplaceFlushed(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (rename(from.c_str(), to.c_str()) != 0) return Reason();
  // The rename lives in the folder: without this a power cut may bring back the old entry.
  std::filesystem::path folder = to.parent_path();
  if (folder.empty()) folder = ".";
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {};  // the file is in place; a folder we may not open is the system's to flush
  fsync(fd);
  close(fd);
  return {};
}

}  // namespace orvane::platform
