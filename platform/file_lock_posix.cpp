#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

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
  const auto deadline = std::chrono::steady_clock::now() + patience;
  std::chrono::milliseconds wait(1);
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
    if (std::chrono::steady_clock::now() >= deadline) {
      why = "held by another program";
      return {};
    }
    std::this_thread::sleep_for(wait);
    wait = std::min(wait * 2, std::chrono::milliseconds(50));
  }
}

}  // namespace orvane::platform
