#pragma once
// The settings summary that Ctrl+C puts on the clipboard.
#include <string>

namespace orvane::shell {

struct LabelledValue {
  std::string Caption;  // the control's current caption, from the window or a language file
  std::string Value;
};

struct SummaryInput {
  LabelledValue Resize, Fps, VideoSize, Vcf, AudioQuality, Volume, Channels;
  std::string RotateCaption;
  bool Rotate = false;
  std::string LevelsCaption;
  bool Levels = false;
  std::string LevelsValue;
};

std::string SettingsSummary(const SummaryInput& in);

}  // namespace orvane::shell
