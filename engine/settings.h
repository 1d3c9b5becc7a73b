#pragma once
// The option controls as the engine sees them: one field per control, named
// like the control, plus the kept target size and UseLogo.
#include <cstdint>
#include <string>

namespace orvane {

struct TimeOfDay {
  int Hours = 0;
  int Minutes = 0;
  int Seconds = 0;
  bool operator==(const TimeOfDay&) const = default;
};

struct ConversionSettings {
  std::string edtDstDirectory;
  std::string cbLanguage;
  int cbPriority = -1;
  bool cbStayOnTop = false;
  int cbResize = -1;
  std::string cbFPS = "20.000";
  int cbVideoSize = -1;
  bool cbCustomVideoSize = false;
  std::string edtVideoSizeW;
  std::string edtVideoSizeH;
  std::string cbVcfFile;
  bool cb2pass = false;
  TimeOfDay dtpStartOffset;
  TimeOfDay dtpEndOffset;
  int cbAudioQuality = -1;
  int speVolume = 100;
  int cbChannels = -1;
  bool cbLevels = false;
  int speLevels = 2;
  bool cbRotate = false;
  bool cbUseAVISource = false;

  // Kept values, not read from a control.
  std::int32_t TargetWidth = 0;
  std::int32_t TargetHeight = 0;
  double TargetAspect = 0.0;
  bool UseLogo = true;

  bool operator==(const ConversionSettings&) const = default;
};

}  // namespace orvane
