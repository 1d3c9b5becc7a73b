/*
 * Holds the fixed choices for size, frame rate, resizing, sound and priority, with the functions
 * that read sizes from text and store them in the settings. ReadPresetSize depends on how the size
 * texts are laid out, and the two list functions return texts in table order, so a position in the
 * list is also the index in the table.
 */
#include "engine/presets.h"

#include "platform/errors.h"
#include "engine/numbers.h"

namespace orvane {

// Each text must begin with three digits, one character and three digits, as ReadPresetSize cuts
// by position. TaggedOutputPath picks the tag by index, so the order matters too.
const std::array<VideoSizePreset, 4> kVideoSizePresets = {{
    {"320x240[Q8]", "[Q8]", "18.000"},
    {"320x200", "", ""},
    {"320x180", "", ""},
    {"176x128[Q2]", "[Q2]", "25.000"},
}};

const std::array<std::string_view, 8> kFrameRates = {
    "30.000", "29.970", "25.000", "24.000", "23.976", "23.000", "20.000", "18.000",
};

const std::array<std::string_view, 6> kResizeModes = {
    "按比例適應", "按折中適應", "按滿屏適應", "寬屏幕裁減", "按寬度適應", "按高度適應",
};

// Entry 4 is labelled 192 kbps, so it selects 192 kbps (24000 bytes per second, block size 626).
const std::array<AudioQuality, 15> kAudioQualities = {{
    {"48000 Hz, 256 kbps Lame", 48000, 32000, "AQAEAAAAAAMBAAAA"},
    {"48000 Hz, 192 kbps Lame", 48000, 24000, "AQAEAAAAQAIBAAAA"},
    {"48000 Hz, 128 kbps Lame", 48000, 16000, "AQAEAAAAgAEBAAAA"},
    {"44100 Hz, 256 kbps Lame", 44100, 32000, "AQAEAAAAQwMBAAAA"},
    {"44100 Hz, 192 kbps Lame", 44100, 24000, "AQAEAAAAcgIBAAAA"},
    {"44100 Hz, 128 kbps Lame", 44100, 16000, "AQAEAAAAoQEBAAAA"},
    {"32000 Hz, 128 kbps Lame", 32000, 16000, "AQAEAAAAQAIBAAAA"},
    {"32000 Hz, 112 kbps Lame", 32000, 14000, "AQAEAAAA+AEBAAAA"},
    {"32000 Hz,  96 kbps Lame", 32000, 12000, "AQAEAAAAsAEBAAAA"},
    {"24000 Hz,  56 kbps MP3", 24000, 7000, "AQACAAAAqAABAHEF"},
    {"24000 Hz,  48 kbps MP3", 24000, 6000, "AQACAAAAkAABAHEF"},
    {"24000 Hz,  40 kbps MP3", 24000, 5000, "AQACAAAAeAABAHEF"},
    {"16000 Hz,  56 kbps MP3", 16000, 7000, "AQACAAAA/AABAHEF"},
    {"16000 Hz,  48 kbps MP3", 16000, 6000, "AQACAAAA2AABAHEF"},
    {"16000 Hz,  40 kbps MP3", 16000, 5000, "AQACAAAAtAABAHEF"},
}};

const std::array<std::string_view, 4> kChannelModes = {"立體聲", "左聲道", "右聲道", "混音"};

const std::array<std::string_view, 9> kPriorities = {
    "Default", "Idle", "Lowest", "Even lower", "Lower", "Normal", "Higher", "Ever higher", "Highest",
};

// "320x240[Q8]" gives "320" from position 0 and "240" from position 4; the tag is not looked at.
// Anything but digits in either place throws ConversionError.
PictureSize ReadPresetSize(std::string_view presetText) {
  return {ParseInt32(presetText.substr(0, 3)), ParseInt32(presetText.substr(4, 3))};
}

void SetTargetSize(ConversionSettings& settings, std::int32_t width, std::int32_t height) {
  settings.TargetWidth = width;
  settings.TargetHeight = height;
  // Both sizes are already stored when this throws, while TargetAspect keeps its earlier value.
  // Otherwise 320 by 240 gives 1.3333.
  if (height == 0) throw ArithmeticError("Division by zero: the target height is 0");
  // The quotient is formed in extended precision and rounded once when stored.
  settings.TargetAspect = static_cast<double>(static_cast<long double>(width) / height);
}

void SetTargetSizeFromText(ConversionSettings& settings, std::string_view width, std::string_view height) {
  // The width is stored before the height is read: a bad width changes nothing, a bad height
  // leaves the new width beside the old height.
  settings.TargetWidth = ParseInt32(width);
  SetTargetSize(settings, settings.TargetWidth, ParseInt32(height));
}

// The views point into the constant table, so they outlive the returned vector.
std::vector<std::string_view> VideoSizeItemTexts() {
  std::vector<std::string_view> texts;
  for (const VideoSizePreset& p : kVideoSizePresets) texts.push_back(p.Text);
  return texts;
}

std::vector<std::string_view> AudioQualityItemTexts() {
  std::vector<std::string_view> texts;
  for (const AudioQuality& q : kAudioQualities) texts.push_back(q.Text);
  return texts;
}

}  // namespace orvane
