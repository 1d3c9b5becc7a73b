#include <cstdio>

#include "filter/caprel/file_access.h"

namespace caprel {

namespace {

std::string ToUtf8(const std::wstring& wide) {
  std::string out;
  for (wchar_t wc : wide) {
    auto c = static_cast<std::uint32_t>(wc);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | c >> 18);
      out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

struct File {
  explicit File(const std::wstring& path) : f(std::fopen(ToUtf8(path).c_str(), "rb")) {}
  ~File() {
    if (f) std::fclose(f);
  }
  std::FILE* f;
};

std::optional<std::uint64_t> SizeOf(std::FILE* f) {
  if (fseeko(f, 0, SEEK_END) != 0) return std::nullopt;
  off_t size = ftello(f);
  if (size < 0 || fseeko(f, 0, SEEK_SET) != 0) return std::nullopt;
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
  if (!file.f || fseeko(file.f, static_cast<off_t>(offset), SEEK_SET) != 0) return std::nullopt;
  std::vector<std::uint8_t> data(maxBytes);
  data.resize(std::fread(data.data(), 1, data.size(), file.f));
  return data;
}

}  // namespace caprel
