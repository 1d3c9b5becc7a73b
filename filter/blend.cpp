#include "filter/blend.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "filter/blend_rows.h"

std::uint32_t BlendWeight(std::uint8_t opacity, std::uint32_t weightScale) {
  return opacity * weightScale / 255u;
}

void BlendPixel(std::uint8_t* d, const std::uint8_t* s, std::uint32_t weightScale) {
  const std::uint32_t w = BlendWeight(s[3], weightScale);
  if (w == 0) return;
  if (w == 65536) {
    std::memcpy(d, s, 4);
    return;
  }
  for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>((s[c] * w + d[c] * (65536 - w)) >> 16);
}

void BlendRowScalar(std::uint8_t* d, const std::uint8_t* s, int count, std::uint32_t weightScale, std::ptrdiff_t) {
  for (int i = 0; i < count; ++i) BlendPixel(d + 4 * i, s + 4 * i, weightScale);
}

namespace {

BlendRow RowFor(BlendKernel kernel) {
  switch (kernel) {
#if defined(ORVANE_BLEND_X86)
    case BlendKernel::kSse2: return BlendRowSse2;
    case BlendKernel::kAvx2: return BlendRowAvx2;
#endif
    default: return BlendRowScalar;
  }
}

BlendRow FastestRow() {
  if (BlendKernelAvailable(BlendKernel::kAvx2)) return RowFor(BlendKernel::kAvx2);
  if (BlendKernelAvailable(BlendKernel::kSse2)) return RowFor(BlendKernel::kSse2);
  return BlendRowScalar;
}

void Blend(BlendRow row, std::uint8_t* frame, int width, int height, int pitch, PixelRect r,
           const std::uint8_t* subpicture, int alpha) {
  const bool bottomUp = height < 0;
  const int h = bottomUp ? -height : height;
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  // The subpicture's rows keep their full length whatever clipping cuts off.
  const std::int64_t rowLength = std::int64_t{r.right} - r.left;
  const std::int64_t skipColumns = r.left < 0 ? -std::int64_t{r.left} : 0;
  const std::int64_t skipRows = r.top < 0 ? -std::int64_t{r.top} : 0;
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, width);
  r.bottom = std::min(r.bottom, h);
  if (r.right - r.left <= 0 || r.bottom - r.top <= 0) return;

  const std::uint32_t weightScale = static_cast<std::uint32_t>(alpha) * 65536u / 100u;
  if (weightScale == 0) return;  // every weight would be 0
  const std::uint8_t* s = subpicture + static_cast<std::ptrdiff_t>((skipRows * rowLength + skipColumns) * 4);
  const std::ptrdiff_t step = bottomUp ? -std::ptrdiff_t{pitch} : pitch;  // to the next row drawn
  for (int y = r.top; y < r.bottom; ++y, s += static_cast<std::ptrdiff_t>(rowLength * 4)) {
    const std::ptrdiff_t line = bottomUp ? h - 1 - y : y;
    row(frame + line * pitch + std::ptrdiff_t{r.left} * 4, s, r.right - r.left, weightScale,
        y + 1 < r.bottom ? step : 0);
  }
}

}  // namespace

bool BlendKernelAvailable(BlendKernel kernel) {
  switch (kernel) {
    case BlendKernel::kScalar: return true;
#if defined(ORVANE_BLEND_X86)
    case BlendKernel::kSse2: return true;
    case BlendKernel::kAvx2:
      __builtin_cpu_init();
      return __builtin_cpu_supports("avx2");
#endif
    default: return false;
  }
}

void BlendSubpictureWith(BlendKernel kernel, std::uint8_t* frame, int width, int height, int pitch,
                         PixelRect rect, const std::uint8_t* subpicture, int alpha) {
  Blend(RowFor(kernel), frame, width, height, pitch, rect, subpicture, alpha);
}

void BlendSubpicture(std::uint8_t* frame, int width, int height, int pitch, PixelRect rect,
                     const std::uint8_t* subpicture, int alpha) {
  static const BlendRow row = FastestRow();
  Blend(row, frame, width, height, pitch, rect, subpicture, alpha);
}
