#pragma once
// Drawing a rendered subpicture (4 bytes a pixel: blue, green, red, opacity;
// rows top-down) into a 32-bit frame (blue, green, red and a spare byte).
#include <cstdint>

struct PixelRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

// height < 0: the frame's rows are stored bottom-up. alpha is the opacity in
// percent, 0 to 100. The rectangle may lie partly or wholly outside the frame.
void BlendSubpicture(std::uint8_t* frame, int width, int height, int pitch, PixelRect rect,
                     const std::uint8_t* subpicture, int alpha);

// The kernels behind BlendSubpicture, selectable for tests and the
// benchmark. kSse2 draws with whichever of its two shapes runs faster.
enum class BlendKernel { kScalar, kSse2, kSse2ThreeWay, kSse2TwoWay, kAvx2 };
bool BlendKernelAvailable(BlendKernel kernel);
void BlendSubpictureWith(BlendKernel kernel, std::uint8_t* frame, int width, int height, int pitch,
                         PixelRect rect, const std::uint8_t* subpicture, int alpha);

// The pixel formula itself: weight for a subpicture opacity, and one pixel.
std::uint32_t BlendWeight(std::uint8_t opacity, std::uint32_t weightScale);
void BlendPixel(std::uint8_t* d, const std::uint8_t* s, std::uint32_t weightScale);
