#pragma once
// A lock that programs share through a file, whichever user runs them: held while a FileLock
// (or a copy) lives, and let go however the program ends. The file is the lock's alone: made when
// the lock is taken, removed when it is let go (on Windows by the system, even after a crash).
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace orvane::platform {

class FileLock {
 public:
  FileLock() = default;  // holds nothing
  explicit operator bool() const { return held_ != nullptr; }

  struct Held;  // per platform
  explicit FileLock(std::shared_ptr<Held> held) : held_(std::move(held)) {}

 private:
  std::shared_ptr<Held> held_;
};

// Takes the lock of that file name, waiting while another program holds it, at most `patience`.
// None, with the reason in `why`, when the file cannot be made or the wait ran out.
FileLock TakeFileLock(const std::filesystem::path& path, std::chrono::milliseconds patience, std::string& why);

}  // namespace orvane::platform
