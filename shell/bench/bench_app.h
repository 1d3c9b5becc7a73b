#pragma once
// The list benches' application folder: VirtualDub only looked for, a codec settings file chosen,
// an output folder; the window's messages about any of them would stop the bench.
#include <filesystem>
#include <fstream>

#include "engine/text.h"

namespace orvane {

inline void MakeBenchApp(const std::filesystem::path& app, const std::filesystem::path& out) {
  namespace fs = std::filesystem;
  fs::create_directories(app / "VirtualDub");
  fs::create_directories(app / "vcf");
  fs::create_directories(out);
  std::ofstream(app / "VirtualDub" / "VirtualDub.exe") << "only looked for";
  std::ofstream(app / "vcf" / "bench.vcf", std::ios::binary)
      << "VirtualDub.video.SetCompression(0x78766964,0,10000,0);\r\n"
         "VirtualDub.video.SetCompData(1816,\"AAAAALQAAAABAAAA\");\r\n";
  std::ofstream(app / "Config.ini", std::ios::binary)
      << "[Config]\r\nedtDstDirectory=" << PathToUtf8(out) << "\r\ncbVcfFile=bench.vcf\r\n";
}

}  // namespace orvane
