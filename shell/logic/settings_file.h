#pragma once
// What close writes into Config.ini, in the order it writes it, and how stored list texts select items.
#include <string>
#include <string_view>
#include <vector>

namespace orvane::shell {

// The option values as close writes them: list entries by their text, boxes as they stand.
struct StoredOptions {
  std::string Language;
  bool StayOnTop = false;
  std::string OutPath;
  std::string AudioBitrate;
  std::string Volume;
  std::string Fps;
  std::string VcfFile;
  std::string Resize;
  std::string Priority;
  bool Rotate = false;
  bool UseLevels = false;
  std::string LevelsValue;
  bool CustomVideoSize = false;
  std::string VideoWidth;
  std::string VideoHeight;
  bool UseLogo = false;
  bool UseAVISource = false;
};

struct IniEntry {
  std::string_view Section;
  std::string_view Key;
  std::string Value;
};

std::vector<IniEntry> EntriesWrittenAtClose(const StoredOptions& options);

}  // namespace orvane::shell
