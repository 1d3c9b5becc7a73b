/*
 * Turns 2-bit subpicture pixels into 4-byte colours in two steps: ResolveColours makes one packed
 * colour per pixel value, and the rendering looks each scaled pixel up in that table. RenderScaled
 * is the case of RenderScaledPart whose part is the whole.
 */
#include "filter/caprel/render.h"

#include <vector>

namespace caprel {

PixelColours ResolveColours(const Subpicture& sp, const VobSubIndex& index) {
  PixelColours colours{};
  for (int v = 0; v < 4; ++v) {
    std::uint32_t rgb = index.customColors ? index.customColorValues[v] : index.palette[sp.colour[v] & 0x0F];
    // A custom transparent value loses its contrast altogether; otherwise 15 * 17 = 255 is fully
    // opaque.
    std::uint32_t opacity = index.customColors && index.customTransparent[v] ? 0u : sp.contrast[v] * 17u;
    colours[v] = opacity << 24 | (rgb & 0xFFFFFF);
  }
  return colours;
}

void RenderScaled(const Subpicture& sp, const PixelColours& colours, int width, int height, std::uint8_t* out) {
  RenderScaledPart(sp, colours, width, height, {0, 0, width, height}, out);
}

void RenderScaledPart(const Subpicture& sp, const PixelColours& colours, std::int64_t fullWidth,
                      std::int64_t fullHeight, const RenderPart& part, std::uint8_t* out) {
  // The column mapping is the same for every row, so it is worked out once: 8 pixels scaled to 16
  // give 0, 0, 1, 1, 2 and so on.
  std::vector<int> sourceColumn(static_cast<std::size_t>(part.width));
  for (int x = 0; x < part.width; ++x) {
    sourceColumn[x] = static_cast<int>((part.left + x) * sp.width / fullWidth);
  }
  for (int y = 0; y < part.height; ++y) {
    int sourceRow = static_cast<int>((part.top + y) * sp.height / fullHeight);
    const std::uint8_t* row = sp.pixels.data() + static_cast<std::size_t>(sourceRow) * sp.width;
    for (int x = 0; x < part.width; ++x) {
      std::uint32_t c = colours[row[sourceColumn[x]] & 3];
      *out++ = static_cast<std::uint8_t>(c);
      *out++ = static_cast<std::uint8_t>(c >> 8);
      *out++ = static_cast<std::uint8_t>(c >> 16);
      *out++ = static_cast<std::uint8_t>(c >> 24);
    }
  }
}

}  // namespace caprel
