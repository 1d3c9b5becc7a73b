#include "filter/caprel/program_stream.h"

namespace caprel {

namespace {

constexpr std::uint8_t kPackStart = 0xBA;
constexpr std::uint8_t kEndCode = 0xB9;
constexpr std::uint8_t kSystemHeader = 0xBB;
constexpr std::uint8_t kPrivateStream1 = 0xBD;

std::size_t Be16(std::span<const std::uint8_t> d, std::size_t at) {
  return static_cast<std::size_t>(d[at]) << 8 | d[at + 1];
}

// Start of the payload of a PES packet whose header begins at `p`, or nullopt.
// MPEG-2 headers start with bits 10; MPEG-1 ones with stuffing, buffer size and
// time stamps of their own form.
std::optional<std::size_t> PayloadStart(std::span<const std::uint8_t> d, std::size_t p, std::size_t end) {
  if (p >= end) return std::nullopt;
  if ((d[p] & 0xC0) == 0x80) {
    if (p + 3 > end) return std::nullopt;
    std::size_t start = p + 3 + d[p + 2];
    if (start > end) return std::nullopt;
    return start;
  }
  for (int i = 0; p < end && d[p] == 0xFF && i < 16; ++i) ++p;
  if (p < end && (d[p] & 0xC0) == 0x40) p += 2;
  if (p >= end) return std::nullopt;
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

}  // namespace

std::optional<std::vector<std::uint8_t>> AssembleUnit(std::span<const std::uint8_t> d, std::uint8_t subStream) {
  std::vector<std::uint8_t> unit;
  std::size_t expected = 0;
  std::size_t pos = 0;
  while (pos + 4 <= d.size()) {
    if (d[pos] != 0 || d[pos + 1] != 0 || d[pos + 2] != 1) return std::nullopt;
    std::uint8_t code = d[pos + 3];
    if (code == kEndCode) break;
    if (code == kPackStart) {
      if (pos + 5 > d.size()) return std::nullopt;
      if ((d[pos + 4] & 0xC0) == 0x40) {
        if (pos + 14 > d.size()) return std::nullopt;
        pos += 14 + (d[pos + 13] & 0x07);
      } else if ((d[pos + 4] & 0xF0) == 0x20) {
        pos += 12;
      } else {
        return std::nullopt;
      }
      continue;
    }
    if (code < kSystemHeader || pos + 6 > d.size()) return std::nullopt;
    std::size_t end = pos + 6 + Be16(d, pos + 4);
    if (end > d.size()) return std::nullopt;
    if (code == kPrivateStream1) {
      auto start = PayloadStart(d, pos + 6, end);
      if (!start) return std::nullopt;
      if (*start < end && d[*start] == subStream) {
        unit.insert(unit.end(), d.begin() + static_cast<std::ptrdiff_t>(*start + 1),
                    d.begin() + static_cast<std::ptrdiff_t>(end));
        if (expected == 0 && unit.size() >= 2) {
          expected = Be16(unit, 0);
          if (expected < 4) return std::nullopt;
        }
        if (expected != 0 && unit.size() >= expected) {
          unit.resize(expected);
          return unit;
        }
      }
    }
    pos = end;
  }
  return std::nullopt;
}

}  // namespace caprel
