#pragma once
// The ".sub" file: an MPEG program stream whose private stream 1 packets carry
// the subpicture units, one sub-stream (0x20 + language index) per language.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace caprel {

inline constexpr std::uint8_t kFirstSubpictureStream = 0x20;

// The bytes the unit readers look at: a stretch of the stream, read piece by piece.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::size_t Size() const = 0;
  // Copies n bytes at pos (pos + n <= Size()); false when they do not read.
  virtual bool Read(std::size_t pos, std::size_t n, std::uint8_t* out) = 0;
};

// A stretch of the data that belongs to a unit.
struct UnitPiece {
  std::size_t at;
  std::size_t length;
};

// Where the unit lies that starts in the first packet of `subStream` at or after
// the start of `data` (the index's file position): its pieces in order, together
// exactly its size, which its first two bytes give. Reads only packet headers and
// those two bytes. nullopt when the stream is corrupt, ends before the unit is whole
// or spreads it over more packets than a unit takes with room to spare.
std::optional<std::vector<UnitPiece>> LocateUnit(ByteSource& data, std::uint8_t subStream);

// Bytes [from, to) of a located unit, into out; false when they do not read.
bool ReadUnitBytes(ByteSource& data, const std::vector<UnitPiece>& pieces, std::size_t from, std::size_t to,
                   std::uint8_t* out);

// The whole unit as LocateUnit finds it.
std::optional<std::vector<std::uint8_t>> AssembleUnit(ByteSource& data, std::uint8_t subStream);
std::optional<std::vector<std::uint8_t>> AssembleUnit(std::span<const std::uint8_t> data,
                                                      std::uint8_t subStream);

}  // namespace caprel
