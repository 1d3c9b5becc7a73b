#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/growing_wait.h"

namespace orvane::platform {

struct FileLock::Held {
  Held(std::filesystem::path p, int f) : path(std::move(p)), fd(f) {}
  Held(const Held&) = delete;
  std::filesystem::path path;
  int fd;
  // Removed while still held, so that a program waiting on this file finds it gone and takes a new one.
  ~Held() {
    unlink(path.c_str());
    close(fd);
  }
};

FileLock TakeFileLock(const std::filesystem::path& path, std::chrono::milliseconds patience, std::string& why) {
  GrowingWait wait(patience);
  for (;;) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
      why = std::strerror(errno);
      return {};
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      // The holder before may have removed the file after this opened it: then it locks nothing.
      struct stat held {}, named {};
      if (fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
          held.st_ino == named.st_ino)
        return FileLock(std::make_shared<FileLock::Held>(path, fd));
      close(fd);
      continue;
    }
    const int error = errno;
    close(fd);
    if (error != EWOULDBLOCK) {
      why = std::strerror(error);
      return {};
    }
    if (!wait.Wait()) {
      why = "held by another program";
      return {};
    }
  }
}

}  // namespace orvane::platform
