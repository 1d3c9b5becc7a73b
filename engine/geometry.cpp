/*
 * Fits one source picture to the target size by filling in the border and crop fields of the
 * TFileInfo. A source wider in shape than the target gets borders above and below or crops at the
 * sides; otherwise the two directions swap. T drops fractions, and E then makes crops even.
 */
#include "engine/geometry.h"

#include <cstdint>
#include <limits>
#include <string>

#include "platform/errors.h"

namespace orvane {
namespace {

static_assert(std::numeric_limits<long double>::digits == 64, "the plan needs the 80-bit extended type");

using Ext = long double;

std::int32_t T(Ext x) { return static_cast<std::int32_t>(static_cast<long long>(x)); }

std::int32_t E(std::int32_t n) { return n % 2 != 0 ? n + 1 : n; }

// Float division by zero gives infinity silently; the plan must fail instead.
Ext Div(Ext a, Ext b, const char* what) {
  if (b == 0) throw ArithmeticError(std::string("Division by zero in the picture geometry: ") + what);
  return a / b;
}

}  // namespace

void ComputeGeometryPlan(TFileInfo& info, const ConversionSettings& settings) {
  // Crops and borders are counted on the picture as shown.
  const std::int32_t width = DisplayWidth(info);
  const Ext W = width, H = info.Height, A = info.Aspect;
  const Ext TW = settings.TargetWidth, TH = settings.TargetHeight, TA = settings.TargetAspect;

  TFileInfo& p = info;
  p.WideCropX = p.WidthCropY = p.HeightCropX = 0;
  p.PadY = p.PadX = p.HalfPadY = p.HalfPadX = 0;
  p.WidePadY = p.WidePadX = p.WidthPadY = p.WidthPadX = p.HeightPadY = p.HeightPadX = 0;

  // Must follow the zeroing, or a picture already at the target size would keep an earlier
  // target's plan.
  if (width == settings.TargetWidth && info.Height == settings.TargetHeight) return;

  if (info.Aspect > settings.TargetAspect) {
    // This zero check also covers the plain divisions by TA further down the branch.
    const std::int32_t P = T(Div(W, TA, "TargetAspect is 0"));
    p.PadY = T((P - H) / 2);
    p.HalfPadY = T(Ext(p.PadY) / 2);

    const Ext lowerTarget = Div(TW, TH - 40, "TargetHeight is 40");
    if (lowerTarget < A) {
      const std::int32_t K = T(lowerTarget * H);
      p.WideCropX = E(T((W - K) / 2));
      p.WidePadY = T((K / TA - H) / 2);
    }

    p.WidthPadY = T((T(W / TA) - H) / 2);
    // With W 1000, H 500 and TA 1.25, the width kept is 625; half of the other 375 truncates to
    // 187, and E makes it 188.
    p.HeightCropX = E(T((W - T(H * TA)) / 2));
  } else {
    const std::int32_t Q = T(H * TA);
    p.PadX = T((Q - W) / 2);
    p.HalfPadX = T(Ext(p.PadX) / 2);
    p.WidthCropY = E(T((H - T(Div(W, TA, "TargetAspect is 0"))) / 2));
    p.HeightPadX = T((Q - W) / 2);
  }
}

}  // namespace orvane
