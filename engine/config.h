#pragma once
// Conversion settings as start-up restores them from Config.ini, for users of the engine without
// the window (the window sets its controls itself, with their click rules).
#include <string>
#include <string_view>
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

// A stored VideoWidth, VideoHeight or Fps reads as its default unless the box would take it.
std::string StoredSizeOrDefault(std::string_view stored, std::string_view fallback);
std::string StoredFpsOrDefault(std::string_view stored, std::string_view fallback);

// What picking size preset `index` does: cbVideoSize, the size boxes and the target size from the
// preset's text, and for the tagged presets rotation off and their frame rate.
void ChooseSizePreset(ConversionSettings& s, int index);

// Reads the [Config] and [ConfigX] keys with their defaults and fallbacks into `s`, list items
// matched against the built-in item texts, then sets the target size as start-up does: from the
// size boxes when the custom size is on, else from the size preset with its frame-rate rule.
void ReadConfigSettings(const IniFile& ini, ConversionSettings& s, const std::vector<std::string>& vcfFiles);

}  // namespace orvane
