#pragma once
// What the plug-in does with one frame: find the subpicture of the moment,
// time its fades and draw it. The subtitle file is reached through
// SubpictureSource so that the timing can be followed without the library.
#include <cstdint>

#include "filter/blend.h"

struct SubtitleTiming {
  std::int32_t timeOffsetMs = 0;
  std::int32_t baseOpacity = 100;
  std::int32_t fadeInMs = 0;
  std::int32_t fadeOutMs = 0;
  std::int32_t displayDurationMs = 0;  // of the subpicture last loaded
};

class SubpictureSource {
 public:
  virtual ~SubpictureSource() = default;
  virtual SubtitleTiming Timing() = 0;
  virtual int IndexAt(int timeMs, int* startMs) = 0;  // < 0: none
  virtual bool Load(int index) = 0;
  virtual PixelRect Place(int width, int height) = 0;
  // Renders the loaded subpicture; may adjust rect. Null: nothing to draw.
  virtual const std::uint8_t* Fetch(PixelRect& rect, int index) = 0;
};

struct FramePicture {
  std::uint8_t* pixels;  // rows bottom-up
  int width;
  int height;
  int pitch;
};

// Opacity in percent at sinceStartMs into a subpicture shown for durationMs.
int SubpictureOpacity(const SubtitleTiming& timing, int sinceStartMs);

void RunFrame(SubpictureSource& source, const FramePicture& frame, int sourceFrameMs);
