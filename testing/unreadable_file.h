#pragma once
// A file at a path that exists but cannot be read, for as long as the object lives. Windows: a file
// held open with no sharing. POSIX, where tests run as root and modes do not stop them: a link to a
// write-only file of the kernel's, which not even root may read.
#include <filesystem>
#include <fstream>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace orvane::testing {

class UnreadableFile {
 public:
  explicit UnreadableFile(const std::filesystem::path& path) {
#ifdef _WIN32
    std::ofstream(path) << "held";
    handle_ = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
#else
    std::error_code ec;
    std::filesystem::create_symlink(kWriteOnly, path, ec);
#endif
  }
  ~UnreadableFile() {
#ifdef _WIN32
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
#endif
  }
  UnreadableFile(const UnreadableFile&) = delete;
  UnreadableFile& operator=(const UnreadableFile&) = delete;

  // Whether this system gives such a file (a test without one skips).
  static bool Possible() {
#ifdef _WIN32
    return true;
#else
    std::error_code ec;
    return std::filesystem::is_regular_file(kWriteOnly, ec) && !std::ifstream(kWriteOnly);
#endif
  }

 private:
#ifdef _WIN32
  HANDLE handle_ = INVALID_HANDLE_VALUE;
#else
  static constexpr const char* kWriteOnly = "/proc/sys/vm/compact_memory";
#endif
};

}  // namespace orvane::testing
