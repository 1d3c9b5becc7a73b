#include "platform/durable_file.h"

#include <windows.h>

#include <algorithm>

#include "platform/last_error_win32.h"

namespace orvane::platform {
namespace {

constexpr DWORD kReplaceRetryMs = 2000;

std::string Reason() { return ErrorText(GetLastError()); }

}  // namespace

std::string WriteFlushed(const std::filesystem::path& path, std::string_view bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Reason();
  std::string why;
  for (size_t done = 0; done < bytes.size() && why.empty();) {
    // WriteFile takes a 32-bit count, so large data goes in pieces of at most 1 GiB: 2.5 GiB takes
    // at least three writes.
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0)
      why = Reason();
    done += written;
  }
  if (why.empty() && !FlushFileBuffers(file)) why = Reason();
  CloseHandle(file);
  return why;
}

std::string ReplaceFlushed(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Another program reading the target for a moment (a virus scanner, an indexer, another window
  // reading or replacing it) makes the move fail; such a hold ends soon, so the move is tried again
  // for about two seconds, waiting longer each time.
  DWORD waited = 0;
  for (DWORD wait = 10;; wait = std::min<DWORD>(wait * 2, 500)) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return {};
    const DWORD error = GetLastError();
    if ((error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) || waited >= kReplaceRetryMs)
      return ErrorText(error);
    Sleep(wait);
    waited += wait;
  }
}

}  // namespace orvane::platform
