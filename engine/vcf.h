#pragma once
// The video codec lines taken from a VirtualDub settings file (.vcf).
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

struct VcfCodecLines {
  std::string CompressionLine;  // begins "VirtualDub.video.SetCompression", as read
  std::string CompDataLine;     // begins "VirtualDub.video.SetCompData", as read
  bool Empty() const { return CompressionLine.empty() || CompDataLine.empty(); }
};

// Names of the ordinary "*.vcf" files in the folder (no folders, hidden or system files), sorted.
std::vector<std::string> ListVcfFiles(std::string_view folderUtf8);

// True when both lines were found; otherwise both come back empty. FileError when the file cannot be read.
bool ReadVcfCodecLines(std::string_view pathUtf8, VcfCodecLines& lines);

}  // namespace orvane
