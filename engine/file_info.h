#pragma once
// The probe result of one source file, copied by value.
#include <cstdint>
#include <string>

namespace orvane {

struct TFileInfo {
  bool Valid = false;
  std::string FileSize;
  std::string Format;
  std::string PlayTime;
  double VideoBitRate = 0.0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  double FrameRate = 0.0;
  std::int32_t FrameCount = 0;
  std::int32_t VideoPlayTime = 0;
  std::int32_t Channels = 0;
  std::string AudioCompression;
  double Aspect = 0.0;
  // Geometry plan, in this order.
  std::int32_t WideCropX = 0;
  std::int32_t WidthCropY = 0;
  std::int32_t HeightCropX = 0;
  std::int32_t PadY = 0;
  std::int32_t PadX = 0;
  std::int32_t HalfPadY = 0;
  std::int32_t HalfPadX = 0;
  std::int32_t WidePadY = 0;
  std::int32_t WidePadX = 0;
  std::int32_t WidthPadY = 0;
  std::int32_t WidthPadX = 0;
  std::int32_t HeightPadY = 0;
  std::int32_t HeightPadX = 0;
  double Fps = 0.0;
  std::int32_t Frames = 0;
};

// The record of a file that was not recognised.
TFileInfo MakeEmptyFileInfo();

}  // namespace orvane
