#pragma once
// One row of the blend: count pixels of s over d, with BlendPixel's result.
#include <cstdint>

using BlendRow = void (*)(std::uint8_t* d, const std::uint8_t* s, int count, std::uint32_t weightScale);

void BlendRowScalar(std::uint8_t* d, const std::uint8_t* s, int count, std::uint32_t weightScale);

#if defined(__x86_64__) || defined(__i386__)
#  define ORVANE_BLEND_X86 1
void BlendRowSse2(std::uint8_t* d, const std::uint8_t* s, int count, std::uint32_t weightScale);
void BlendRowAvx2(std::uint8_t* d, const std::uint8_t* s, int count, std::uint32_t weightScale);
#endif
