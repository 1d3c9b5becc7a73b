#pragma once
// Loading the MediaInfo library from a named file; RealMediaInfo() uses it with the platform's file.
#include <memory>
#include <string>

#include "engine/mediainfo.h"

namespace orvane {

// "libmediainfo.so.0" on Linux; the full path of MediaInfo.dll beside the program on Windows.
std::string MediaInfoLibraryFile();

// Throws MediaInfoUnavailable naming the file when it cannot be loaded or lacks the functions used.
std::unique_ptr<MediaInfoLibrary> LoadMediaInfo(const std::string& fileUtf8);

}  // namespace orvane
