/*
 * Measures files and reads them, either whole or through a single cached block. BlockReader opens
 * its file at the first read and keeps it open, so small reads close together mostly cost a memory
 * copy.
 */
#include "filter/caprel/file_access.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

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
  // Back to the start, where ReadWholeFile begins reading.
  if (!size || !SeekTo(f, 0, SEEK_SET)) return std::nullopt;
  return size;
}

}  // namespace

std::optional<std::uint64_t> FileSize(const std::wstring& path) {
  File file(path);
  if (!file.f) return std::nullopt;
  return SizeOf(file.f);
}

bool Opens(const std::wstring& path) { return File(path).f != nullptr; }

std::optional<std::string> ReadWholeFile(const std::wstring& path) {
  File file(path);
  if (!file.f) return std::nullopt;
  auto size = SizeOf(file.f);
  if (!size) return std::nullopt;
  std::string text(static_cast<std::size_t>(*size), '\0');
  if (std::fread(text.data(), 1, text.size(), file.f) != text.size()) return std::nullopt;
  return text;
}

BlockReader::~BlockReader() {
  if (file_) std::fclose(file_);
}

// A read may span blocks: 16 bytes at offset 32760 take 8 from the first block and 8 from the
// next. On false, `out` may already be partly filled.
bool BlockReader::Read(std::uint64_t offset, std::size_t n, std::uint8_t* out) {
  constexpr std::size_t kBlock = 32 * 1024;
  while (n > 0) {
    if (offset < blockAt_ || offset >= blockAt_ + block_.size()) {
      // A failed open is remembered and not tried again.
      if (!file_ && !failed_) failed_ = !(file_ = OpenForReading(path_));
      if (failed_) return false;
      blockAt_ = offset - offset % kBlock;
      block_.resize(kBlock);
      if (!SeekTo(file_, blockAt_, SEEK_SET)) block_.clear();
      // The last block shrinks to the bytes really read, so an offset at or past the file's end
      // fails below.
      block_.resize(block_.empty() ? 0 : std::fread(block_.data(), 1, kBlock, file_));
      if (offset >= blockAt_ + block_.size()) return false;
    }
    const std::size_t at = static_cast<std::size_t>(offset - blockAt_);
    const std::size_t take = std::min(n, block_.size() - at);
    std::memcpy(out, block_.data() + at, take);
    out += take;
    offset += take;
    n -= take;
  }
  return true;
}

}  // namespace caprel
