// The library's file access over two buffers in memory, in place of the disk.
#include "filter/fuzz/memory_files.h"

#include <cstdio>
#include <string>

#include "filter/caprel/file_access.h"

namespace {

std::span<const std::uint8_t> idxFile, subFile;

bool EndsWith(const std::wstring& path, const wchar_t* ext) {
  return path.size() >= 4 && path.compare(path.size() - 4, 4, ext) == 0;
}

}  // namespace

void SetMemoryFiles(std::span<const std::uint8_t> idx, std::span<const std::uint8_t> sub) {
  idxFile = idx;
  subFile = sub;
}

namespace caprel {

std::FILE* OpenForReading(const std::wstring& path) {
  std::span<const std::uint8_t> file = EndsWith(path, L".idx") ? idxFile : EndsWith(path, L".sub") ? subFile
                                                                                                    : std::span<const std::uint8_t>();
  if (file.empty()) return nullptr;  // an empty memory stream cannot be opened
  return fmemopen(const_cast<std::uint8_t*>(file.data()), file.size(), "rb");
}

}  // namespace caprel
