#pragma once
// Reading files named by wide paths (UTF-16 on Windows, UTF-8 on disk for POSIX).
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace caprel {

std::optional<std::string> ReadWholeFile(const std::wstring& path);
std::optional<std::uint64_t> FileSize(const std::wstring& path);
bool Opens(const std::wstring& path);

// Reads one file in blocks, keeping the last: many small reads close together
// cost one read of the file. The file is opened at the first read and closed
// with the reader.
class BlockReader {
 public:
  explicit BlockReader(std::wstring path) : path_(std::move(path)) {}
  ~BlockReader();
  BlockReader(const BlockReader&) = delete;
  BlockReader& operator=(const BlockReader&) = delete;
  // n bytes at offset into out; false past the end or when the file does not read.
  bool Read(std::uint64_t offset, std::size_t n, std::uint8_t* out);

 private:
  std::wstring path_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
  std::uint64_t blockAt_ = 0;
  std::vector<std::uint8_t> block_;
};

// The path made whole against the current folder, so that it names the same file
// whatever folder is current later.
std::wstring FullPath(const std::wstring& path);
// An existing file's path with every short (8.3) name in it in its long form;
// the path as it is where it names no file.
std::wstring LongPath(const std::wstring& path);

// What each platform provides beneath them.
std::FILE* OpenForReading(const std::wstring& path);
bool SeekTo(std::FILE* f, std::uint64_t offset, int whence);
std::optional<std::uint64_t> Position(std::FILE* f);

}  // namespace caprel
