#include "filter/caprel/program_stream.h"

#include <algorithm>
#include <cstring>

namespace caprel {

namespace {

constexpr std::uint8_t kPackStart = 0xBA;
constexpr std::uint8_t kEndCode = 0xB9;
constexpr std::uint8_t kSystemHeader = 0xBB;
constexpr std::uint8_t kPrivateStream1 = 0xBD;
// A PES header and the sub-stream byte after it: at most 3 + 255 + 1 bytes.
constexpr std::size_t kMaxPesHeader = 259;
// Headers read for one unit at most: a unit of 65535 bytes in full packets takes
// 33 packets and their packs; the rest leaves room for other streams between them
// and for small units in many small packets. A unit spread wider is not read, so
// that finding one costs no more than this.
constexpr int kMaxUnitHeaders = 768;

std::size_t Be16(const std::uint8_t* d) { return static_cast<std::size_t>(d[0]) << 8 | d[1]; }

// Start of the payload of a PES packet whose header begins at `p` of d, or nullopt.
// MPEG-2 headers start with bits 10; MPEG-1 ones with stuffing, buffer size and
// time stamps of their own form. Looks at most kMaxPesHeader - 1 bytes past p.
std::optional<std::size_t> PayloadStart(const std::uint8_t* d, std::size_t p, std::size_t end) {
  if (p >= end) return std::nullopt;
  if ((d[p] & 0xC0) == 0x80) {
    if (p + 3 > end) return std::nullopt;
    // The third byte counts the header bytes that follow it: with d[p + 2] = 5 the payload starts
    // at p + 8.
    std::size_t start = p + 3 + d[p + 2];
    if (start > end) return std::nullopt;
    return start;
  }
  for (int i = 0; p < end && d[p] == 0xFF && i < 16; ++i) ++p;
  // Top bits 01 mark two bytes of buffer size before the time stamps; the jump can pass the end,
  // hence the test after it.
  if (p < end && (d[p] & 0xC0) == 0x40) p += 2;
  if (p >= end) return std::nullopt;
  // 0010 marks one time stamp of 5 bytes, 0011 two of them, and 0x0F none.
  if ((d[p] & 0xF0) == 0x20) {
    p += 5;
  } else if ((d[p] & 0xF0) == 0x30) {
    p += 10;
  } else if (d[p] == 0x0F) {
    p += 1;
  } else {
    return std::nullopt;
  }
  if (p > end) return std::nullopt;
  return p;
}

class SpanSource final : public ByteSource {
 public:
  explicit SpanSource(std::span<const std::uint8_t> d) : d_(d) {}
  std::size_t Size() const override { return d_.size(); }
  bool Read(std::size_t pos, std::size_t n, std::uint8_t* out) override {
    std::memcpy(out, d_.data() + pos, n);
    return true;
  }

 private:
  std::span<const std::uint8_t> d_;
};

}  // namespace

std::optional<std::vector<UnitPiece>> LocateUnit(ByteSource& d, std::uint8_t subStream) {
  const std::size_t size = d.Size();
  std::vector<UnitPiece> pieces;
  std::size_t collected = 0;
  std::size_t expected = 0;
  std::uint8_t first[2];  // the unit's first two bytes: its size
  std::size_t pos = 0;
  for (int headers = 0; pos + 4 <= size; ++headers) {
    if (headers == kMaxUnitHeaders) return std::nullopt;
    std::uint8_t h[14];
    if (!d.Read(pos, std::min<std::size_t>(sizeof h, size - pos), h)) return std::nullopt;
    if (h[0] != 0 || h[1] != 0 || h[2] != 1) return std::nullopt;
    std::uint8_t code = h[3];
    if (code == kEndCode) break;
    if (code == kPackStart) {
      if (pos + 5 > size) return std::nullopt;
      if ((h[4] & 0xC0) == 0x40) {
        if (pos + 14 > size) return std::nullopt;
        pos += 14 + (h[13] & 0x07);
      } else if ((h[4] & 0xF0) == 0x20) {
        pos += 12;
      } else {
        return std::nullopt;
      }
      continue;
    }
    if (code < kSystemHeader || pos + 6 > size) return std::nullopt;
    const std::size_t end = pos + 6 + Be16(h + 4);
    if (end > size) return std::nullopt;
    if (code == kPrivateStream1) {
      // The header's bytes, relative to its start.
      std::uint8_t pes[kMaxPesHeader];
      const std::size_t length = end - (pos + 6);
      if (!d.Read(pos + 6, std::min(length, sizeof pes), pes)) return std::nullopt;
      auto start = PayloadStart(pes, 0, length);
      if (!start) return std::nullopt;
      if (*start < length && pes[*start] == subStream) {
        UnitPiece piece{pos + 6 + *start + 1, length - *start - 1};
        for (std::size_t i = 0; collected + i < 2 && i < piece.length; ++i) {
          if (!d.Read(piece.at + i, 1, first + collected + i)) return std::nullopt;
        }
        collected += piece.length;
        pieces.push_back(piece);
        if (expected == 0 && collected >= 2) {
          expected = Be16(first);
          if (expected < 4) return std::nullopt;
        }
        if (expected != 0 && collected >= expected) {
          pieces.back().length -= collected - expected;
          return pieces;
        }
      }
    }
    pos = end;
  }
  return std::nullopt;
}

bool ReadUnitBytes(ByteSource& d, const std::vector<UnitPiece>& pieces, std::size_t from, std::size_t to,
                   std::uint8_t* out) {
  std::size_t unitAt = 0;  // of the piece's first byte
  for (const UnitPiece& piece : pieces) {
    // The wanted range cut to this piece, in unit offsets: for pieces of 10 and 20 bytes, [5, 15)
    // gives [5, 10) and then [10, 15).
    const std::size_t begin = std::max(from, unitAt), stop = std::min(to, unitAt + piece.length);
    if (begin < stop && !d.Read(piece.at + (begin - unitAt), stop - begin, out + (begin - from))) return false;
    unitAt += piece.length;
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> AssembleUnit(ByteSource& d, std::uint8_t subStream) {
  auto pieces = LocateUnit(d, subStream);
  if (!pieces) return std::nullopt;
  std::size_t size = 0;
  for (const UnitPiece& piece : *pieces) size += piece.length;
  std::vector<std::uint8_t> unit(size);
  if (!ReadUnitBytes(d, *pieces, 0, size, unit.data())) return std::nullopt;
  return unit;
}

std::optional<std::vector<std::uint8_t>> AssembleUnit(std::span<const std::uint8_t> data, std::uint8_t subStream) {
  SpanSource source(data);
  return AssembleUnit(source, subStream);
}

}  // namespace caprel
