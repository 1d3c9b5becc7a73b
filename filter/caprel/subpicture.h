#pragma once
// Decoding of one DVD subpicture unit: its control sequences and its two
// interlaced fields of run-length coded 2-bit pixels.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace caprel {

struct Subpicture {
  int x = 0;  // display area, in the index's picture
  int y = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // 2-bit values, width * height, top row first
  std::array<std::uint8_t, 4> colour{};    // palette index per pixel value
  std::array<std::uint8_t, 4> contrast{};  // 0 transparent .. 15 opaque, per pixel value
  int startDelayMs = 0;
  std::optional<int> stopDelayMs;  // none: the unit never stops itself
};

// Delays count in units of 1024/90000 s.
constexpr int DelayToMs(int delay) { return delay * 1024 / 90; }

// nullopt when the unit is corrupt: no display area or pixel addresses, pixel
// data running past the unit, control sequences outside it.
std::optional<Subpicture> DecodeUnit(std::span<const std::uint8_t> unit);

// The start delay alone, as DecodeUnit reads it from the control sequences, which
// lie from ControlStart(the unit's first four bytes) to the unit's end: control
// holds the unit's bytes from `first` on (first = ControlStart, at most the size).
std::size_t ControlStart(std::span<const std::uint8_t, 4> head);
int StartDelayMs(std::span<const std::uint8_t> control, std::size_t first);

}  // namespace caprel
