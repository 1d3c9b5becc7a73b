#pragma once
// One row of the blend: count pixels of s over d, with BlendPixel's result.
// next: bytes from d to the same place in the row blended after this one (0 for
// the last), fetched ahead while this row is drawn.
#include <cstddef>
#include <cstdint>

using BlendRow = void (*)(std::uint8_t* d, const std::uint8_t* s, int count, std::uint32_t weightScale,
                          std::ptrdiff_t next);

void BlendRowScalar(std::uint8_t* d, const std::uint8_t* s, int count, std::uint32_t weightScale,
                    std::ptrdiff_t next = 0);

#if defined(__x86_64__) || defined(__i386__)
#  define ORVANE_BLEND_X86 1
// At full scale the three-way row skips, selects or blends each group of four,
// the two-way row only skips or blends; below it they are the same.
void BlendRowSse2ThreeWay(std::uint8_t* d, const std::uint8_t* s, int count, std::uint32_t weightScale,
                          std::ptrdiff_t next);
void BlendRowSse2TwoWay(std::uint8_t* d, const std::uint8_t* s, int count, std::uint32_t weightScale,
                        std::ptrdiff_t next);
void BlendRowAvx2(std::uint8_t* d, const std::uint8_t* s, int count, std::uint32_t weightScale,
                  std::ptrdiff_t next);
#endif
