#include <cstdio>

#include "filter/caprel/file_access.h"

namespace caprel {

namespace {

struct File {
  explicit File(const std::wstring& path) : f(_wfopen(path.c_str(), L"rb")) {}
  ~File() {
    if (f) std::fclose(f);
  }
  std::FILE* f;
};

std::optional<std::uint64_t> SizeOf(std::FILE* f) {
  if (_fseeki64(f, 0, SEEK_END) != 0) return std::nullopt;
  long long size = _ftelli64(f);
  if (size < 0 || _fseeki64(f, 0, SEEK_SET) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(size);
}

}  // namespace

std::optional<std::uint64_t> FileSize(const std::wstring& path) {
  File file(path);
  if (!file.f) return std::nullopt;
  return SizeOf(file.f);
}

std::optional<std::string> ReadWholeFile(const std::wstring& path) {
  File file(path);
  if (!file.f) return std::nullopt;
  auto size = SizeOf(file.f);
  if (!size) return std::nullopt;
  std::string text(static_cast<std::size_t>(*size), '\0');
  if (std::fread(text.data(), 1, text.size(), file.f) != text.size()) return std::nullopt;
  return text;
}

std::optional<std::vector<std::uint8_t>> ReadRange(const std::wstring& path, std::uint64_t offset,
                                                   std::size_t maxBytes) {
  File file(path);
  if (!file.f || _fseeki64(file.f, static_cast<long long>(offset), SEEK_SET) != 0) return std::nullopt;
  std::vector<std::uint8_t> data(maxBytes);
  data.resize(std::fread(data.data(), 1, data.size(), file.f));
  return data;
}

}  // namespace caprel
