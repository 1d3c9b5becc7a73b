#include "filter/blend.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <limits>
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

void BlendRowScalar(std::uint8_t* d, const std::uint8_t* s, int count, std::uint32_t weightScale) {
  for (int i = 0; i < count; ++i) BlendPixel(d + 4 * i, s + 4 * i, weightScale);
}

void BlendRowsScalar(std::uint8_t* d, std::ptrdiff_t dStep, const std::uint8_t* s, std::ptrdiff_t sStep, int count,
                     int rows, std::uint32_t weightScale) {
  for (int y = 0; y < rows; ++y, d += dStep, s += sStep) BlendRowScalar(d, s, count, weightScale);
}

namespace {

BlendRows RowsFor(BlendKernel kernel) {
  switch (kernel) {
#if defined(ORVANE_BLEND_X86)
    case BlendKernel::kSse2ThreeWay: return BlendRowsSse2ThreeWay;
    case BlendKernel::kSse2TwoWay: return BlendRowsSse2TwoWay;
    case BlendKernel::kAvx2: return BlendRowsAvx2;
#endif
    default: return BlendRowsScalar;
  }
}

BlendKernel Fastest() {
  if (BlendKernelAvailable(BlendKernel::kAvx2)) return BlendKernel::kAvx2;
  if (BlendKernelAvailable(BlendKernel::kSse2)) return BlendKernel::kSse2;
  return BlendKernel::kScalar;
}

// Returns the number of pixels drawn.
std::int64_t Blend(BlendRows rows, std::uint8_t* frame, int width, int height, int pitch, PixelRect r,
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
  if (r.right - r.left <= 0 || r.bottom - r.top <= 0) return 0;

  const std::uint32_t weightScale = static_cast<std::uint32_t>(alpha) * 65536u / 100u;
  if (weightScale == 0) return 0;  // every weight would be 0
  const std::uint8_t* s = subpicture + static_cast<std::ptrdiff_t>((skipRows * rowLength + skipColumns) * 4);
  const std::ptrdiff_t line = bottomUp ? h - 1 - r.top : r.top;  // the first row drawn
  rows(frame + line * pitch + std::ptrdiff_t{r.left} * 4, bottomUp ? -std::ptrdiff_t{pitch} : pitch, s,
       static_cast<std::ptrdiff_t>(rowLength * 4), r.right - r.left, r.bottom - r.top, weightScale);
  return std::int64_t{r.right - r.left} * (r.bottom - r.top);
}

#if defined(ORVANE_BLEND_X86)
// At full opacity the SSE2 kernel has two exact shapes. The three-way one is the
// faster where the processor has learned which groups skip, copy or blend, as
// when a small subpicture is drawn again and again; where it has not (a large one,
// or one drawn between other work) its branches go wrong and it falls well
// behind the two-way one. Which holds shows only in the drawing, so each
// thread draws with one shape, and every round times its last few draws and then
// as many of the other shape's; the faster draws on. A shape's time is the lowest
// of those, since other work only adds to a time and a shape that is fast once
// the processor has learned the picture shows it by the last of its trial.
class Sse2Shapes {
 public:
  int Pick() {
    if (phase_ == kRound) phase_ = 0;
    if (phase_ == kRound - kTimed) lowest_[drawing_] = kUntimed;
    if (phase_ == 0) lowest_[1 - drawing_] = kUntimed;
    if (phase_ == kTimed && lowest_[1 - drawing_] < lowest_[drawing_]) drawing_ = 1 - drawing_;
    timed_ = phase_ < kTimed || phase_ >= kRound - kTimed;
    shape_ = phase_++ < kTimed ? 1 - drawing_ : drawing_;
    return shape_;
  }
  // Only the draws that count are timed: under Wine reading the clock is a call into it.
  bool Timed() const { return timed_; }
  void Took(double nsPerPixel) { lowest_[shape_] = std::min(lowest_[shape_], nsPerPixel); }

 private:
  static constexpr unsigned kRound = 128;  // draws
  static constexpr unsigned kTimed = 4;    // draws of each shape a round
  static constexpr double kUntimed = std::numeric_limits<double>::infinity();
  double lowest_[2] = {kUntimed, kUntimed};  // ns a pixel, three-way and two-way
  unsigned phase_ = kTimed;                  // the first round tries nothing
  int drawing_ = 1;                          // two-way first: it is never far behind
  int shape_ = 1;
  bool timed_ = false;
};

void BlendSse2(std::uint8_t* frame, int width, int height, int pitch, PixelRect rect,
               const std::uint8_t* subpicture, int alpha) {
  if (alpha != 100) {
    Blend(BlendRowsSse2TwoWay, frame, width, height, pitch, rect, subpicture, alpha);
    return;
  }
  static constexpr BlendRows kShapes[] = {BlendRowsSse2ThreeWay, BlendRowsSse2TwoWay};
  thread_local Sse2Shapes shapes;
  const int shape = shapes.Pick();
  if (!shapes.Timed()) {
    Blend(kShapes[shape], frame, width, height, pitch, rect, subpicture, alpha);
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  const std::int64_t pixels = Blend(kShapes[shape], frame, width, height, pitch, rect, subpicture, alpha);
  const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
  if (pixels > 0) shapes.Took(took.count() / double(pixels));
}
#endif

}  // namespace

bool BlendKernelAvailable(BlendKernel kernel) {
  switch (kernel) {
    case BlendKernel::kScalar: return true;
#if defined(ORVANE_BLEND_X86)
    case BlendKernel::kSse2:
    case BlendKernel::kSse2ThreeWay:
    case BlendKernel::kSse2TwoWay: return true;
    case BlendKernel::kAvx2:
      __builtin_cpu_init();
      return __builtin_cpu_supports("avx2");
#endif
    default: return false;
  }
}

void BlendSubpictureWith(BlendKernel kernel, std::uint8_t* frame, int width, int height, int pitch,
                         PixelRect rect, const std::uint8_t* subpicture, int alpha) {
#if defined(ORVANE_BLEND_X86)
  if (kernel == BlendKernel::kSse2) {
    BlendSse2(frame, width, height, pitch, rect, subpicture, alpha);
    return;
  }
#endif
  Blend(RowsFor(kernel), frame, width, height, pitch, rect, subpicture, alpha);
}

void BlendSubpicture(std::uint8_t* frame, int width, int height, int pitch, PixelRect rect,
                     const std::uint8_t* subpicture, int alpha) {
  static const BlendKernel kernel = Fastest();
  BlendSubpictureWith(kernel, frame, width, height, pitch, rect, subpicture, alpha);
}
