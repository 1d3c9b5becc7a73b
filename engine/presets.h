#pragma once
// The preset tables the option controls offer and the engine interprets.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/settings.h"

namespace orvane {

struct VideoSizePreset {
  std::string_view Text;  // width in characters 1-3, height in 5-7
  std::string_view Tag;   // copied into output file names; empty for none
  std::string_view Fps;   // cbFPS text the preset sets; empty: unchanged
};
extern const std::array<VideoSizePreset, 4> kVideoSizePresets;

extern const std::array<std::string_view, 8> kFrameRates;
extern const std::array<std::string_view, 6> kResizeModes;

struct AudioQuality {
  std::string_view Text;
  int SampleRate;
  int BytesPerSecond;
  std::string_view Extension;  // MPEG Layer-3 format tail, Base64
};
extern const std::array<AudioQuality, 15> kAudioQualities;

extern const std::array<std::string_view, 4> kChannelModes;
extern const std::array<std::string_view, 9> kPriorities;

// The item texts of the size-preset and audio-quality lists, in index order.
std::vector<std::string_view> VideoSizeItemTexts();
std::vector<std::string_view> AudioQualityItemTexts();

struct PictureSize {
  std::int32_t Width;
  std::int32_t Height;
};
// Width from characters 1-3 of a preset's text, height from 5-7.
PictureSize ReadPresetSize(std::string_view presetText);

// Stores the width, then the height, then the aspect. A height of 0 stores
// both and throws ArithmeticError, leaving TargetAspect as it was.
void SetTargetSize(ConversionSettings& settings, std::int32_t width, std::int32_t height);
// Converts the width text and stores it before the height text is read, so a
// bad height leaves the new width; ConversionError for a text that is no integer.
void SetTargetSizeFromText(ConversionSettings& settings, std::string_view width, std::string_view height);

}  // namespace orvane
