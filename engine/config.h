#pragma once
// The conversion settings kept in Config.ini: one table of its keys, read and written by the window
// and by the command line alike.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/ini_file.h"
#include "engine/settings.h"

namespace orvane {

// Index of the first item whose whole text equals `stored` without regard to case, else `fallback`.
int MatchListItem(const std::vector<std::string>& items, std::string_view stored, int fallback);

// What the size boxes take and the window keeps: one to four digits, an even number from 2.
bool IsAcceptedSizeText(std::string_view text);
// Frame rates a script may be given, in frames per second.
constexpr double kMinFps = 1;
constexpr double kMaxFps = 240;
// What the frame-rate box takes, and a stored or given rate must be: digits and ".", a number
// from kMinFps to kMaxFps.
bool IsAcceptedFpsText(std::string_view text);

// What picking size preset `index` does: cbVideoSize, the size boxes and the target size from the
// preset's text, and for the tagged presets rotation off and their frame rate.
void ChooseSizePreset(ConversionSettings& s, int index);

// The lists a stored text selects an entry of, by the entry's text.
enum class SettingList { AudioQuality, CodecFiles, Resize, Priority, VideoSize, Channels };
constexpr int kSettingListCount = 6;

// The entries of each list as they stand (a language may have translated some).
struct SettingLists {
  std::vector<std::string> Items[kSettingListCount];
  std::vector<std::string>& operator[](SettingList list) { return Items[static_cast<int>(list)]; }
  const std::vector<std::string>& operator[](SettingList list) const { return Items[static_cast<int>(list)]; }
};
// The built-in entries, with the codec files listed in the vcf folder.
SettingLists BuiltInSettingLists(std::vector<std::string> codecFiles);

// The codec file selected when the saved name is none of the `count` listed: the tenth, and where
// there are fewer, the first (so that a first batch can start); -1 for an empty list.
int CodecFileFallback(int count);

enum class Written { Always, OnlyWhenTrue, Never };

// One key of Config.ini and the field it keeps. A flag is "1" or "0"; an integer is brought into
// [Min, Max]; a text the check refuses reads as the default; a list entry is stored by its text
// and a text that is none of the entries selects the fallback entry (kCodecFileFallback: by
// CodecFileFallback). A field of none is a key only written, always empty.
struct ConfigSetting {
  std::string_view Section;
  std::string_view Key;
  std::variant<std::monostate, bool ConversionSettings::*, int ConversionSettings::*, std::string ConversionSettings::*>
      Field;
  std::string_view Default;
  Written Write = Written::Always;
  int Min = 0, Max = 0;
  bool (*Check)(std::string_view) = nullptr;
  std::optional<SettingList> List{};
  int Fallback = 0;
};
constexpr int kCodecFileFallback = -2;

// In the order close writes them.
std::span<const ConfigSetting> ConfigSettings();

// Reads every key with its default and fallback into `s`, list entries matched against `lists`, then
// sets the target size as start-up does: from the size boxes when the custom size is on, else from the
// size preset with its frame-rate rule.
void ReadConfigSettings(const IniFile& ini, ConversionSettings& s, const SettingLists& lists);

struct IniEntry {
  std::string_view Section;
  std::string_view Key;
  std::string Value;
};
// What close writes, in its order: list entries by their text in `lists`, the rest as they stand.
std::vector<IniEntry> ConfigEntries(const ConversionSettings& s, const SettingLists& lists);

}  // namespace orvane
