#pragma once
// The ".sub" file: an MPEG program stream whose private stream 1 packets carry
// the subpicture units, one sub-stream (0x20 + language index) per language.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace caprel {

inline constexpr std::uint8_t kFirstSubpictureStream = 0x20;

// Collects the unit that starts in the first packet of `subStream` at or after
// the start of `data` (the index's file position). Its first two bytes give its
// size. nullopt when the stream is corrupt or ends before the unit is whole.
std::optional<std::vector<std::uint8_t>> AssembleUnit(std::span<const std::uint8_t> data,
                                                      std::uint8_t subStream);

}  // namespace caprel
