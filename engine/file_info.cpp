#include "engine/file_info.h"

#include <cmath>
#include <cstdlib>

namespace orvane {

TFileInfo MakeEmptyFileInfo() {
  TFileInfo info;
  info.Aspect = -1.0;
  info.Fps = 18.0;
  return info;
}

bool IsAnamorphic(const TFileInfo& info) {
  // MediaInfo states the ratio to thousandths; counted so, 1.010 is no more than 0.01 from square.
  return std::llabs(std::llround(info.PixelAspect * 1000) - 1000) > 10;
}

std::int32_t DisplayWidth(const TFileInfo& info) {
  if (!IsAnamorphic(info)) return info.Width;
  return static_cast<std::int32_t>(2 * std::llround(static_cast<long double>(info.Width) * info.PixelAspect / 2));
}

}  // namespace orvane
