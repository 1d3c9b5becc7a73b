#pragma once
// Turning a decoded subpicture into 4-byte blue, green, red, opacity pixels.
#include <array>
#include <cstdint>

#include "filter/caprel/idx_index.h"
#include "filter/caprel/subpicture.h"

namespace caprel {

// The four pixel values' colours, as 0xAARRGGBB with AA the opacity.
using PixelColours = std::array<std::uint32_t, 4>;

// Palette (or custom colours) and contrast; a contrast nibble c becomes opacity c * 17.
PixelColours ResolveColours(const Subpicture& sp, const VobSubIndex& index);

// Renders sp scaled (nearest pixel) to width x height, top row first, into out
// (width * height * 4 bytes).
void RenderScaled(const Subpicture& sp, const PixelColours& colours, int width, int height, std::uint8_t* out);

// A part of a scaled rendering: its top-left within the whole, and its size.
struct RenderPart {
  std::int64_t left = 0;
  std::int64_t top = 0;
  int width = 0;
  int height = 0;
};

// Renders only `part` of sp scaled to fullWidth x fullHeight, into out
// (part.width * part.height * 4 bytes), so the work and the memory follow the
// part however large the whole would be.
void RenderScaledPart(const Subpicture& sp, const PixelColours& colours, std::int64_t fullWidth,
                      std::int64_t fullHeight, const RenderPart& part, std::uint8_t* out);

}  // namespace caprel
