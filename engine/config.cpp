/*
 * Moves the conversion settings between an ini file and ConversionSettings through one table,
 * kSettings, whose rows name a key, the field it fills and the way its text is checked or matched.
 * ReadConfigSettings walks the rows into the fields and then derives the target size;
 * ConfigEntries walks the same rows the other way and returns the texts to write. List settings
 * travel as the text of an entry, so an index held in a field is meaningful only against the
 * SettingLists it was read with.
 */
#include "engine/config.h"

#include <algorithm>

#include "platform/errors.h"
#include "engine/numbers.h"
#include "engine/presets.h"
#include "engine/text.h"

namespace orvane {
namespace {

template <typename Texts>
std::vector<std::string> Items(const Texts& texts) {
  return {texts.begin(), texts.end()};
}

bool NotEmpty(std::string_view text) { return !text.empty(); }

using S = ConversionSettings;
using L = SettingList;

constexpr std::string_view C = "Config", X = "ConfigX";

// This helper and the ones below fill ConfigSetting by position, so a member inserted in the
// middle of that struct shifts the values they pass.
ConfigSetting FlagKey(std::string_view section, std::string_view key, bool S::*field, std::string_view byDefault,
                   Written write = Written::Always) {
  return {section, key, field, byDefault, write};
}
ConfigSetting NumberKey(std::string_view key, int S::*field, std::string_view byDefault, int min, int max) {
  return {C, key, field, byDefault, Written::Always, min, max};
}
ConfigSetting TextKey(std::string_view key, std::string S::*field, std::string_view byDefault,
                   bool (*check)(std::string_view) = nullptr) {
  return {C, key, field, byDefault, Written::Always, 0, 0, check};
}
// Field is a template parameter because a list setting may keep either the entry's index (an int
// field) or the entry's text (a string field); ReadSetting and StoredText tell them apart by the
// variant.
template <typename Field>
ConfigSetting EntryKey(std::string_view key, Field field, SettingList list, int fallback, Written write = Written::Always) {
  return {C, key, field, "", write, 0, 0, nullptr, list, fallback};
}

// The codec file's fallback is the window's (the tenth, else the first); the command line's
// --config once chose none where fewer than ten were listed.
const ConfigSetting kSettings[] = {
    TextKey("Language", &S::cbLanguage, "English", NotEmpty),
    FlagKey(C, "StayOnTop", &S::cbStayOnTop, "0"),
    TextKey("OutPath", &S::edtDstDirectory, "D:\\"),
    EntryKey("AudioBitrate", &S::cbAudioQuality, L::AudioQuality, 5),
    NumberKey("Volume", &S::speVolume, "100", 15, 980),
    TextKey("Fps", &S::cbFPS, "18.000", IsAcceptedFpsText),
    EntryKey("VcfFile", &S::cbVcfFile, L::CodecFiles, kCodecFileFallback),
    EntryKey("Resize", &S::cbResize, L::Resize, 0),
    EntryKey("Priority", &S::cbPriority, L::Priority, 1),
    FlagKey(C, "Rotate", &S::cbRotate, "1"),
    FlagKey(C, "UseLevels", &S::cbLevels, "0"),
    NumberKey("LevelsValue", &S::speLevels, "3", 1, 10),
    FlagKey(C, "CustomVideoSize", &S::cbCustomVideoSize, "0"),
    TextKey("VideoWidth", &S::edtVideoSizeW, "320", IsAcceptedSizeText),
    TextKey("VideoHeight", &S::edtVideoSizeH, "240", IsAcceptedSizeText),
    // Read, never written: a start finds the first entry of these, or the one a file kept.
    EntryKey("VideoSize", &S::cbVideoSize, L::VideoSize, 0, Written::Never),
    EntryKey("Channels", &S::cbChannels, L::Channels, 0, Written::Never),
    FlagKey(X, "UseLogo", &S::UseLogo, "1", Written::OnlyWhenTrue),
    FlagKey(X, "UseAVISource", &S::cbUseAVISource, "0"),
    {X, "LogoText", std::monostate{}, ""},
};

// The codec fallback depends on how many files are listed, so the table holds a marker and the
// index is worked out here: 12 files give 9, 4 files give 0, none gives -1.
int ListFallback(const ConfigSetting& setting, const std::vector<std::string>& items) {
  if (setting.Fallback != kCodecFileFallback) return setting.Fallback;
  return CodecFileFallback(static_cast<int>(items.size()));
}

// The type held in Field picks the branch; a row whose field is std::monostate matches none of
// them and leaves the settings untouched.
void ReadSetting(const IniFile& ini, const ConfigSetting& c, const SettingLists& lists, ConversionSettings& s) {
  const std::string stored = ini.ReadString(c.Section, c.Key, c.Default);
  if (auto flag = std::get_if<bool S::*>(&c.Field)) {
    s.*(*flag) = ini.ReadBool(c.Section, c.Key, c.Default == "1");
  } else if (auto text = std::get_if<std::string S::*>(&c.Field)) {
    if (c.List) {
      const std::vector<std::string>& items = lists[*c.List];
      const int index = MatchListItem(items, stored, ListFallback(c, items));
      // The index may be -1 for an empty codec list, or a fallback past the end of a short list;
      // the field then becomes empty text.
      s.*(*text) = index >= 0 && index < static_cast<int>(items.size()) ? items[index] : "";
    } else {
      // A refused text is replaced whole, not repaired: a stored VideoWidth of 321 is odd and
      // reads as 320.
      s.*(*text) = !c.Check || c.Check(stored) ? stored : std::string(c.Default);
    }
  } else if (auto number = std::get_if<int S::*>(&c.Field)) {
    if (c.List) {
      const std::vector<std::string>& items = lists[*c.List];
      s.*(*number) = MatchListItem(items, stored, ListFallback(c, items));
    } else {
      // Out-of-range numbers move to the nearer limit, so a stored Volume of 5000 becomes 980 and
      // 0 becomes 15. std::clamp requires Min not to exceed Max, and the row's default must itself
      // parse as an integer.
      s.*(*number) = std::clamp(ini.ReadInteger(c.Section, c.Key, ParseInt32(c.Default)), c.Min, c.Max);
    }
  }
}

std::string StoredText(const ConfigSetting& c, const ConversionSettings& s, const SettingLists& lists) {
  if (auto flag = std::get_if<bool S::*>(&c.Field)) return s.*(*flag) ? "1" : "0";
  if (auto text = std::get_if<std::string S::*>(&c.Field)) return s.*(*text);
  if (auto number = std::get_if<int S::*>(&c.Field)) {
    const int value = s.*(*number);
    if (!c.List) return std::to_string(value);
    const std::vector<std::string>& items = lists[*c.List];
    // An index outside the list, such as the -1 of an empty codec list, is stored as empty text.
    return value >= 0 && value < static_cast<int>(items.size()) ? items[value] : "";
  }
  return "";
}

}  // namespace

bool IsAcceptedSizeText(std::string_view text) {
  // The length limit comes before parsing, so the number cannot exceed 9999. Leading zeros pass:
  // 0640 counts as 640, while 641, 0 and 12000 are refused.
  const bool digits = !text.empty() && text.size() <= 4 && text.find_first_not_of("0123456789") == std::string_view::npos;
  if (!digits) return false;
  const std::int32_t n = ParseInt32(text);
  return n >= 2 && n % 2 == 0;
}

bool IsAcceptedFpsText(std::string_view text) {
  // Signs, exponents and blanks are turned away here, so "1e2" is refused although it would denote
  // a rate in range.
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos) return false;
  try {
    const double fps = ParseDouble(text);
    return fps >= kMinFps && fps <= kMaxFps;
  } catch (const ConversionError&) {
    return false;  // "1.2.3"
  }
}

// The scan stops at the first match, so of entries that differ only in case the earlier one is
// chosen.
int MatchListItem(const std::vector<std::string>& items, std::string_view stored, int fallback) {
  const std::string wanted = AsciiLower(stored);
  for (size_t i = 0; i < items.size(); ++i)
    if (AsciiLower(items[i]) == wanted) return static_cast<int>(i);
  return fallback;
}

int CodecFileFallback(int count) {
  if (count <= 0) return -1;
  return count > 9 ? 9 : 0;
}

void ChooseSizePreset(ConversionSettings& s, int index) {
  // at() throws std::out_of_range for an index outside the presets, -1 included, before any field
  // has been changed.
  const VideoSizePreset& preset = kVideoSizePresets.at(index);
  s.cbVideoSize = index;
  PictureSize size = ReadPresetSize(preset.Text);
  s.edtVideoSizeW = std::to_string(size.Width);
  s.edtVideoSizeH = std::to_string(size.Height);
  SetTargetSize(s, size.Width, size.Height);
  // A preset with its own rate overrides whatever rotation and frame rate the settings held,
  // including values just read from the file.
  if (!preset.Fps.empty()) {
    s.cbRotate = false;
    s.cbFPS = std::string(preset.Fps);
  }
}

SettingLists BuiltInSettingLists(std::vector<std::string> codecFiles) {
  SettingLists lists;
  lists[L::AudioQuality] = Items(AudioQualityItemTexts());
  lists[L::CodecFiles] = std::move(codecFiles);
  lists[L::Resize] = Items(kResizeModes);
  lists[L::Priority] = Items(kPriorities);
  lists[L::VideoSize] = Items(VideoSizeItemTexts());
  lists[L::Channels] = Items(kChannelModes);
  return lists;
}

std::span<const ConfigSetting> ConfigSettings() { return kSettings; }

void ReadConfigSettings(const IniFile& ini, ConversionSettings& s, const SettingLists& lists) {
  // The whole table must be read before the size is settled, since the branch below uses the
  // custom-size flag, both size texts and the preset index. Without a custom size, the preset then
  // replaces the stored width and height texts.
  for (const ConfigSetting& c : kSettings) ReadSetting(ini, c, lists, s);
  if (s.cbCustomVideoSize) {
    SetTargetSizeFromText(s, s.edtVideoSizeW, s.edtVideoSizeH);
  } else {
    ChooseSizePreset(s, s.cbVideoSize);
  }
}

std::vector<IniEntry> ConfigEntries(const ConversionSettings& s, const SettingLists& lists) {
  std::vector<IniEntry> entries;
  for (const ConfigSetting& c : kSettings) {
    if (c.Write == Written::Never) continue;
    std::string value = StoredText(c, s, lists);
    // A false UseLogo keeps what the file had.
    if (c.Write == Written::OnlyWhenTrue && value != "1") continue;
    entries.push_back({c.Section, c.Key, std::move(value)});
  }
  return entries;
}

}  // namespace orvane
