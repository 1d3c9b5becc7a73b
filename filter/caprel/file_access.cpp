#include "filter/caprel/file_access.h"

#include <cstdio>

namespace caprel {
namespace {

struct File {
  explicit File(const std::wstring& path) : f(OpenForReading(path)) {}
  ~File() {
    if (f) std::fclose(f);
  }
  std::FILE* f;
};

std::optional<std::uint64_t> SizeOf(std::FILE* f) {
  if (!SeekTo(f, 0, SEEK_END)) return std::nullopt;
  std::optional<std::uint64_t> size = Position(f);
  if (!size || !SeekTo(f, 0, SEEK_SET)) return std::nullopt;
  return size;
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
  if (!file.f || !SeekTo(file.f, offset, SEEK_SET)) return std::nullopt;
  std::vector<std::uint8_t> data(maxBytes);
  data.resize(std::fread(data.data(), 1, data.size(), file.f));
  return data;
}

}  // namespace caprel
