#pragma once
// Reading files named by wide paths (UTF-16 on Windows, UTF-8 on disk for POSIX).
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace caprel {

std::optional<std::string> ReadWholeFile(const std::wstring& path);
std::optional<std::uint64_t> FileSize(const std::wstring& path);
// Up to maxBytes from offset; fewer at the end of the file.
std::optional<std::vector<std::uint8_t>> ReadRange(const std::wstring& path, std::uint64_t offset,
                                                   std::size_t maxBytes);

// What each platform provides beneath them.
std::FILE* OpenForReading(const std::wstring& path);
bool SeekTo(std::FILE* f, std::uint64_t offset, int whence);
std::optional<std::uint64_t> Position(std::FILE* f);

}  // namespace caprel
