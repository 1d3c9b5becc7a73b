/*
 * Checks the two steps from a decoded subpicture to finished bytes: its four pixel values become
 * 32-bit colours with the opacity in the top byte, and the pixels are then scaled into a buffer
 * the caller has sized at four bytes a pixel.
 */
#include "filter/caprel/render.h"

#include <gtest/gtest.h>

namespace caprel {
namespace {

TEST(Render, ColoursComeFromThePaletteWithContrastAsOpacity) {
  VobSubIndex index;
  index.palette[2] = 0x112233;
  index.palette[9] = 0xA0B0C0;
  index.palette[15] = 0xFFFFFF;
  Subpicture sp;
  sp.colour = {2, 9, 15, 2};
  sp.contrast = {0, 15, 8, 1};
  // A contrast digit is repeated to fill the opacity byte: 8 gives 0x88, 15 gives 0xFF and 1 gives
  // 0x11.
  EXPECT_EQ(ResolveColours(sp, index), (PixelColours{0x00112233, 0xFFA0B0C0, 0x88FFFFFF, 0x11112233}));

  // Custom colours go by pixel value, not through the palette. Value 1 loses its opacity to its
  // transparent flag although its contrast is 15; the others keep theirs.
  index.customColors = true;
  index.customTransparent = {false, true, false, false};
  index.customColorValues = {0x010203, 0x040506, 0x070809, 0x0A0B0C};
  EXPECT_EQ(ResolveColours(sp, index), (PixelColours{0x00010203, 0x00040506, 0x88070809, 0x110A0B0C}));
}

TEST(Render, WritesBlueGreenRedOpacityScaledToTheRectangle) {
  Subpicture sp;
  sp.width = 2;
  sp.height = 2;
  sp.pixels = {0, 1,
               2, 3};
  PixelColours colours{0x00000000, 0xFF102030, 0x80405060, 0x11708090};
  std::vector<std::uint8_t> same(2 * 2 * 4);
  RenderScaled(sp, colours, 2, 2, same.data());
  EXPECT_EQ(same, (std::vector<std::uint8_t>{0, 0, 0, 0, 0x30, 0x20, 0x10, 0xFF,
                                             0x60, 0x50, 0x40, 0x80, 0x90, 0x80, 0x70, 0x11}));

  // Twice as wide, half as high: each source column twice, the top row only.
  std::vector<std::uint8_t> wide(4 * 1 * 4);
  RenderScaled(sp, colours, 4, 1, wide.data());
  EXPECT_EQ(wide, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0, 0,
                                             0x30, 0x20, 0x10, 0xFF, 0x30, 0x20, 0x10, 0xFF}));
}

}  // namespace
}  // namespace caprel
