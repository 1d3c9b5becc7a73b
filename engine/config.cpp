/*
 * Turns stored configuration text into conversion settings that are within range. Text values pass
 * through an acceptance check that swaps in a default, list values are matched by item text to an
 * index, and numbers are clamped. The target size is set only after the size, rotation and
 * frame-rate keys are read, because a size preset may override them.
 */
#include "engine/config.h"

#include <algorithm>
#include <span>

#include "platform/errors.h"
#include "engine/numbers.h"
#include "engine/presets.h"
#include "engine/text.h"

namespace orvane {
namespace {

std::vector<std::string> Items(std::span<const std::string_view> texts) { return {texts.begin(), texts.end()}; }

}  // namespace

bool IsAcceptedSizeText(std::string_view text) {
  // Four digits at most keep the parse far from overflow; leading zeros pass, so "0320" counts as
  // 320.
  const bool digits = !text.empty() && text.size() <= 4 && text.find_first_not_of("0123456789") == std::string_view::npos;
  if (!digits) return false;
  const std::int32_t n = ParseInt32(text);
  return n >= 2 && n % 2 == 0;
}

bool IsAcceptedFpsText(std::string_view text) {
  // Signs, exponents and spaces are refused here, before the parser could accept them.
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos) return false;
  try {
    const double fps = ParseDouble(text);
    return fps >= kMinFps && fps <= kMaxFps;
  } catch (const ConversionError&) {
    return false;  // "1.2.3"
  }
}

std::string StoredSizeOrDefault(std::string_view stored, std::string_view fallback) {
  return std::string(IsAcceptedSizeText(stored) ? stored : fallback);
}

std::string StoredFpsOrDefault(std::string_view stored, std::string_view fallback) {
  return std::string(IsAcceptedFpsText(stored) ? stored : fallback);
}

int MatchListItem(const std::vector<std::string>& items, std::string_view stored, int fallback) {
  const std::string wanted = AsciiLower(stored);
  // With duplicate items the lowest index wins.
  for (size_t i = 0; i < items.size(); ++i)
    if (AsciiLower(items[i]) == wanted) return static_cast<int>(i);
  return fallback;
}

void ChooseSizePreset(ConversionSettings& s, int index) {
  const VideoSizePreset& preset = kVideoSizePresets.at(index);
  s.cbVideoSize = index;
  PictureSize size = ReadPresetSize(preset.Text);
  s.edtVideoSizeW = std::to_string(size.Width);
  s.edtVideoSizeH = std::to_string(size.Height);
  SetTargetSize(s, size.Width, size.Height);
  // A preset without a frame rate leaves rotation and the current rate as they were.
  if (!preset.Fps.empty()) {
    s.cbRotate = false;
    s.cbFPS = std::string(preset.Fps);
  }
}

void ReadConfigSettings(const IniFile& ini, ConversionSettings& s, const std::vector<std::string>& vcfFiles) {
  const std::string_view C = "Config";
  s.cbStayOnTop = ini.ReadBool(C, "StayOnTop", false);
  s.cbAudioQuality = MatchListItem(Items(AudioQualityItemTexts()), ini.ReadString(C, "AudioBitrate", ""), 5);
  s.edtDstDirectory = ini.ReadString(C, "OutPath", "D:\\");
  // A stored 5 becomes 15 and 2000 becomes 980.
  s.speVolume = std::clamp(ini.ReadInteger(C, "Volume", 100), 15, 980);
  s.cbFPS = StoredFpsOrDefault(ini.ReadString(C, "Fps", "18.000"), "18.000");
  // The fallback 9 is used from six files on, yet is a valid index only from ten; the next line
  // turns an index outside the list, -1 included, into an empty name.
  int vcf = MatchListItem(vcfFiles, ini.ReadString(C, "VcfFile", ""), vcfFiles.size() > 5 ? 9 : -1);
  s.cbVcfFile = vcf >= 0 && vcf < static_cast<int>(vcfFiles.size()) ? vcfFiles[vcf] : "";
  s.cbResize = MatchListItem(Items(kResizeModes), ini.ReadString(C, "Resize", ""), 0);
  s.cbPriority = MatchListItem(Items(kPriorities), ini.ReadString(C, "Priority", ""), 1);
  s.cbRotate = ini.ReadBool(C, "Rotate", true);
  s.cbLevels = ini.ReadBool(C, "UseLevels", false);
  s.speLevels = std::clamp(ini.ReadInteger(C, "LevelsValue", 3), 1, 10);
  s.cbVideoSize = MatchListItem(Items(VideoSizeItemTexts()), ini.ReadString(C, "VideoSize", ""), 0);
  s.cbCustomVideoSize = ini.ReadBool(C, "CustomVideoSize", false);
  s.edtVideoSizeW = StoredSizeOrDefault(ini.ReadString(C, "VideoWidth", "320"), "320");
  s.edtVideoSizeH = StoredSizeOrDefault(ini.ReadString(C, "VideoHeight", "240"), "240");
  if (s.cbCustomVideoSize) {
    SetTargetSizeFromText(s, s.edtVideoSizeW, s.edtVideoSizeH);
  } else {
    // This must follow the reads of Fps, Rotate, VideoWidth and VideoHeight: the preset replaces
    // both size boxes, and one with its own frame rate also replaces cbFPS and clears cbRotate.
    ChooseSizePreset(s, s.cbVideoSize);
  }
  s.cbUseAVISource = ini.ReadBool("ConfigX", "UseAVISource", false);
  s.UseLogo = ini.ReadBool("ConfigX", "UseLogo", true);
  s.cbLanguage = ini.ReadString(C, "Language", "");
  // Covers a key stored with no value as well as a missing one.
  if (s.cbLanguage.empty()) s.cbLanguage = "English";
  // Applying a language selects the channel item again, falling back to the first.
  s.cbChannels = MatchListItem(Items(kChannelModes), ini.ReadString(C, "Channels", ""), 0);
}

}  // namespace orvane
