#pragma once
// The subtitle set the plug-in fuzzer opens: any ".idx" path reads the first
// text, any ".sub" path the second, straight from memory.
#include <cstdint>
#include <span>

void SetMemoryFiles(std::span<const std::uint8_t> idx, std::span<const std::uint8_t> sub);
