#pragma once
// Writing a file so that a power cut after the call cannot leave it empty, and putting it in
// place of another. Each gives the system's reason when it fails, an empty text when it did not.
#include <filesystem>
#include <string>
#include <string_view>

namespace orvane::platform {

// Creates or empties the file and writes the bytes, which reach the disk before the call returns
// (FlushFileBuffers / fsync).
std::string WriteFlushed(const std::filesystem::path& path, std::string_view bytes);

// Renames `from` over `to`; the new entry reaches the disk too (a write-through move on Windows,
// the folder flushed on POSIX). A target that another program holds for a moment (a sharing
// violation or access denied on Windows) is tried again for about two seconds before it fails.
std::string ReplaceFlushed(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace orvane::platform
