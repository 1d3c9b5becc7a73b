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
  double PixelAspect = 1.0;  // width of a stored pixel over its height as shown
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

// Pixels wider or narrower than square (DVD and TV recordings): the stored picture is shown at another width.
bool IsAnamorphic(const TFileInfo& info);

// The width of the picture as shown: the stored width, or for wide or narrow pixels the stored width
// times the pixel aspect rounded to the nearest even number.
std::int32_t DisplayWidth(const TFileInfo& info);

}  // namespace orvane
