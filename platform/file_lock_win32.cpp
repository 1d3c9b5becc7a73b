#include "platform/file_lock.h"

#include <windows.h>


#include "platform/growing_wait.h"
#include "platform/last_error_win32.h"

namespace orvane::platform {

struct FileLock::Held {
  explicit Held(HANDLE f) : file(f) {}
  Held(const Held&) = delete;
  HANDLE file;
  ~Held() { CloseHandle(file); }  // and the system removes the file
};

FileLock TakeFileLock(const std::filesystem::path& path, std::chrono::milliseconds patience, std::string& why) {
  GrowingWait wait(patience);
  for (;;) {
    // Shared with nobody while open; removed when the last handle closes, also when the program dies.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE) return FileLock(std::make_shared<FileLock::Held>(file));
    const DWORD error = GetLastError();
    // Open elsewhere, or on its way out (then access is denied while the name is still there):
    // another holds it. Denied where there is no such file: the folder is not ours to write.
    const bool held = error == ERROR_SHARING_VIOLATION ||
                      (error == ERROR_ACCESS_DENIED && (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES ||
                                                        GetLastError() != ERROR_FILE_NOT_FOUND));
    if (!held) {
      why = ErrorText(error);
      return {};
    }
    if (!wait.Wait()) {
      why = "held by another program";
      return {};
    }
  }
}

}  // namespace orvane::platform
