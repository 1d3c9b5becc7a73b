/*
 * Turns the option values into the ordered list of section, key and value that closing the program
 * writes. Switches become "1" or "0"; the other options pass through as the texts they are.
 * Nothing is written to disk here.
 */
#include "shell/logic/settings_file.h"

#include "engine/text.h"

namespace orvane::shell {

namespace {
std::string Flag(bool value) { return value ? "1" : "0"; }
}  // namespace

// Section and Key are views of string literals, which live as long as the program, and the values
// are copies, so the entries may outlive `o`. A Section or Key built at run time would dangle.
std::vector<IniEntry> EntriesWrittenAtClose(const StoredOptions& o) {
  std::vector<IniEntry> entries = {
      {"Config", "Language", o.Language},
      {"Config", "StayOnTop", Flag(o.StayOnTop)},
      {"Config", "OutPath", o.OutPath},
      {"Config", "AudioBitrate", o.AudioBitrate},
      {"Config", "Volume", o.Volume},
      {"Config", "Fps", o.Fps},
      {"Config", "VcfFile", o.VcfFile},
      {"Config", "Resize", o.Resize},
      {"Config", "Priority", o.Priority},
      {"Config", "Rotate", Flag(o.Rotate)},
      {"Config", "UseLevels", Flag(o.UseLevels)},
      {"Config", "LevelsValue", o.LevelsValue},
      {"Config", "CustomVideoSize", Flag(o.CustomVideoSize)},
      {"Config", "VideoWidth", o.VideoWidth},
      {"Config", "VideoHeight", o.VideoHeight},
  };
  // UseLogo is only ever written as true: a false value keeps what the file had.
  if (o.UseLogo) entries.push_back({"ConfigX", "UseLogo", "1"});
  entries.push_back({"ConfigX", "UseAVISource", Flag(o.UseAVISource)});
  entries.push_back({"ConfigX", "LogoText", ""});
  return entries;
}

}  // namespace orvane::shell
