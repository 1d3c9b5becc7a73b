#pragma once
// The batch the benchmarks run: application and output folders under `root`, 320x240 with MP3
// audio and fixed codec lines. The caller names the VirtualDub to look for or start.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/batch.h"
#include "engine/file_info.h"
#include "engine/presets.h"
#include "engine/text.h"

namespace orvane {

inline BatchRequest BenchBatchRequest(const std::filesystem::path& root, std::vector<std::string> sources) {
  namespace fs = std::filesystem;
  fs::create_directories(root / "app" / "jobs");
  fs::create_directories(root / "out");
  const std::string separator(1, static_cast<char>(fs::path::preferred_separator));
  BatchRequest request;
  request.AppDir = PathToUtf8(root / "app") + separator;
  request.Sources = std::move(sources);
  ConversionSettings& s = request.Settings;
  s.edtDstDirectory = PathToUtf8(root / "out") + separator;
  s.cbVideoSize = 0;
  s.cbResize = 0;
  s.cbAudioQuality = 5;
  s.cbChannels = 0;
  SetTargetSize(s, 320, 240);
  request.CodecLines = {"VirtualDub.video.SetCompression(0x78766964,0,10000,0);",
                        "VirtualDub.video.SetCompData(1816,\"AAAAALQAAAABAAAA\");"};
  request.EmptyFileInfo = MakeEmptyFileInfo();
  return request;
}

}  // namespace orvane
