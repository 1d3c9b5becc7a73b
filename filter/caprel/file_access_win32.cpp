// Files named by wide paths, opened through the wide C runtime calls.
#include <windows.h>

#include <cstdio>

#include "filter/caprel/file_access.h"

namespace caprel {

namespace {

// One of the path calls that give the length they need when the buffer is short.
template <typename Call>
std::wstring PathBy(Call call, const std::wstring& path) {
  std::wstring out(MAX_PATH, L'\0');
  for (int tries = 0; tries < 2; ++tries) {
    const DWORD n = call(path.c_str(), out.data(), static_cast<DWORD>(out.size()));
    if (n == 0) return path;
    if (n < out.size()) {
      out.resize(n);
      return out;
    }
    out.resize(n);
  }
  return path;
}

}  // namespace

std::wstring FullPath(const std::wstring& path) {
  if (path.empty()) return path;
  return PathBy([](const wchar_t* p, wchar_t* out, DWORD n) { return GetFullPathNameW(p, n, out, nullptr); }, path);
}

std::wstring LongPath(const std::wstring& path) { return PathBy(GetLongPathNameW, path); }

std::FILE* OpenForReading(const std::wstring& path) { return _wfopen(path.c_str(), L"rb"); }

bool SeekTo(std::FILE* f, std::uint64_t offset, int whence) {
  return _fseeki64(f, static_cast<long long>(offset), whence) == 0;
}

std::optional<std::uint64_t> Position(std::FILE* f) {
  long long at = _ftelli64(f);
  if (at < 0) return std::nullopt;
  return static_cast<std::uint64_t>(at);
}

}  // namespace caprel
