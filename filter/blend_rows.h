#pragma once
// The rows of the blend: rows rows of count pixels of s over d, each pixel with
// BlendPixel's result. dStep and sStep: bytes from one row to the next drawn in d
// (negative for a frame stored bottom-up) and in s. Each row's successor in the
// frame is fetched ahead while it is drawn.
#include <cstddef>
#include <cstdint>

using BlendRows = void (*)(std::uint8_t* d, std::ptrdiff_t dStep, const std::uint8_t* s, std::ptrdiff_t sStep,
                           int count, int rows, std::uint32_t weightScale);

void BlendRowsScalar(std::uint8_t* d, std::ptrdiff_t dStep, const std::uint8_t* s, std::ptrdiff_t sStep, int count,
                     int rows, std::uint32_t weightScale);
// One row, for the vector kernels' last pixels.
void BlendRowScalar(std::uint8_t* d, const std::uint8_t* s, int count, std::uint32_t weightScale);

#if defined(__x86_64__) || defined(__i386__)
#  define ORVANE_BLEND_X86 1
// At full scale the three-way kernel skips, blends or, for a group of only
// opaque pixels (in a 32-bit build: only transparent and opaque ones), copies each
// group of four; the two-way one only skips or blends. Below it they are the same.
void BlendRowsSse2ThreeWay(std::uint8_t* d, std::ptrdiff_t dStep, const std::uint8_t* s, std::ptrdiff_t sStep,
                           int count, int rows, std::uint32_t weightScale);
void BlendRowsSse2TwoWay(std::uint8_t* d, std::ptrdiff_t dStep, const std::uint8_t* s, std::ptrdiff_t sStep,
                         int count, int rows, std::uint32_t weightScale);
void BlendRowsAvx2(std::uint8_t* d, std::ptrdiff_t dStep, const std::uint8_t* s, std::ptrdiff_t sStep, int count,
                   int rows, std::uint32_t weightScale);
#endif
