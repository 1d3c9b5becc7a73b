/*
 * Draws the subpicture due at one frame's time: the frame time less the offset selects an index,
 * loading that index makes its display time known, and only then are the place, the fades and the
 * pixels worked out.
 */
#include "filter/frame_run.h"

#include <algorithm>
#include <limits>

int SubpictureOpacity(const SubtitleTiming& timing, int sinceStartMs) {
  int alpha = timing.baseOpacity;
  // 250 ms into a 500 ms fade-in allows 250 * 100 / 500 = 50 percent.
  if (timing.fadeInMs > 0) alpha = std::min(alpha, sinceStartMs * 100 / timing.fadeInMs);
  if (timing.fadeOutMs > 0)
    alpha = std::min(alpha, (timing.displayDurationMs - sinceStartMs) * 100 / timing.fadeOutMs);
  return alpha;
}

void RunFrame(SubpictureSource& source, const FramePicture& frame, int sourceFrameMs) {
  // No subpicture lies at a time beyond 32 bits of milliseconds.
  const std::int64_t since = std::int64_t{sourceFrameMs} - source.Timing().timeOffsetMs;
  if (since < std::numeric_limits<std::int32_t>::min() || since > std::numeric_limits<std::int32_t>::max()) return;
  int t = static_cast<int>(since);
  int start = 0;
  const int index = source.IndexAt(t, &start);
  if (index < 0 || !source.Load(index)) return;
  // Read again after Load, because displayDurationMs belongs to the subpicture last loaded.
  const SubtitleTiming timing = source.Timing();
  t -= start;
  if (t >= timing.displayDurationMs) return;
  PixelRect rect = source.Place(frame.width, frame.height);
  const int alpha = SubpictureOpacity(timing, t);
  if (const std::uint8_t* subpicture = source.Fetch(rect, index))
    BlendSubpicture(frame.pixels, frame.width, -frame.height, frame.pitch, rect, subpicture, alpha);
}
