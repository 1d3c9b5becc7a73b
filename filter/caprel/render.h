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

}  // namespace caprel
