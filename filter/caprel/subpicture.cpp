#include "filter/caprel/subpicture.h"

#include <algorithm>

namespace caprel {

namespace {

enum Command : std::uint8_t {
  kForcedStart = 0x00,
  kStartDisplay = 0x01,
  kStopDisplay = 0x02,
  kSetColour = 0x03,
  kSetContrast = 0x04,
  kDisplayArea = 0x05,
  kPixelAddresses = 0x06,
  kEnd = 0xFF,
};

// Argument bytes that follow each command we know.
int ArgumentSize(std::uint8_t command) {
  switch (command) {
    case kForcedStart:
    case kStartDisplay:
    case kStopDisplay:
      return 0;
    case kSetColour:
    case kSetContrast:
      return 2;
    case kDisplayArea:
      return 6;
    case kPixelAddresses:
      return 4;
    default:
      return -1;
  }
}

int Be16(std::span<const std::uint8_t> d, std::size_t at) { return d[at] << 8 | d[at + 1]; }

// The two bytes hold one nibble per pixel value, value 3 first.
std::array<std::uint8_t, 4> Nibbles(std::span<const std::uint8_t> d, std::size_t at) {
  return {static_cast<std::uint8_t>(d[at + 1] & 0x0F), static_cast<std::uint8_t>(d[at + 1] >> 4),
          static_cast<std::uint8_t>(d[at] & 0x0F), static_cast<std::uint8_t>(d[at] >> 4)};
}

class NibbleReader {
 public:
  NibbleReader(std::span<const std::uint8_t> d, std::size_t byteOffset) : d_(d), pos_(byteOffset * 2) {}
  std::optional<int> Next() {
    if (pos_ >= d_.size() * 2) return std::nullopt;
    int byte = d_[pos_ / 2];
    int nibble = pos_ % 2 == 0 ? byte >> 4 : byte & 0x0F;
    ++pos_;
    return nibble;
  }
  void AlignToByte() { pos_ += pos_ % 2; }

 private:
  std::span<const std::uint8_t> d_;
  std::size_t pos_;
};

// One code: 4, 8, 12 or 16 bits whose low 2 bits are the pixel value and the
// rest the run length; a code of n nibbles is complete once its value reaches
// 4^n (runs 1-3, 4-15, 16-63, 64-255). A zero length runs to the end of the row.
std::optional<int> NextCode(NibbleReader& r) {
  int v = 0;
  for (int nibbles = 1; nibbles <= 4; ++nibbles) {
    auto n = r.Next();
    if (!n) return std::nullopt;
    v = v << 4 | *n;
    if (v >= 1 << (2 * nibbles)) break;
  }
  return v;
}

bool DecodeField(std::span<const std::uint8_t> unit, std::size_t offset, int firstRow, Subpicture& sp) {
  NibbleReader reader(unit, offset);
  for (int row = firstRow; row < sp.height; row += 2) {
    std::uint8_t* out = sp.pixels.data() + static_cast<std::size_t>(row) * sp.width;
    int x = 0;
    while (x < sp.width) {
      auto code = NextCode(reader);
      if (!code) return false;
      int run = *code >> 2;
      if (run == 0 || run > sp.width - x) run = sp.width - x;
      std::fill_n(out + x, run, static_cast<std::uint8_t>(*code & 3));
      x += run;
    }
    reader.AlignToByte();
  }
  return true;
}

// Reads the control sequences into sp. control holds the unit's bytes from `first`
// (its first sequence) to its end; every sequence lies there, each after the last.
// False when the unit gives no display area or no pixel addresses.
bool ReadControl(std::span<const std::uint8_t> control, std::size_t first, Subpicture& sp,
                 std::pair<int, int>& fields) {
  const std::size_t size = first + control.size();
  auto at = [&](std::size_t i) { return control[i - first]; };
  auto be16 = [&](std::size_t i) { return at(i) << 8 | at(i + 1); };
  bool haveArea = false, haveFields = false;
  std::size_t seq = first;
  while (seq >= 4 && seq + 4 <= size) {
    int delayMs = DelayToMs(be16(seq));
    std::size_t next = static_cast<std::size_t>(be16(seq + 2));
    std::size_t p = seq + 4;
    while (p < size && at(p) != kEnd) {
      std::uint8_t command = at(p);
      int argumentSize = ArgumentSize(command);
      if (argumentSize < 0 || p + 1 + argumentSize > size) break;
      std::size_t a = p + 1;
      switch (command) {
        case kForcedStart:
        case kStartDisplay:
          sp.startDelayMs = delayMs;
          break;
        case kStopDisplay:
          sp.stopDelayMs = delayMs;
          break;
        case kSetColour:
          sp.colour = Nibbles(control, a - first);
          break;
        case kSetContrast:
          sp.contrast = Nibbles(control, a - first);
          break;
        case kDisplayArea: {
          int x1 = at(a) << 4 | at(a + 1) >> 4;
          int x2 = (at(a + 1) & 0x0F) << 8 | at(a + 2);
          int y1 = at(a + 3) << 4 | at(a + 4) >> 4;
          int y2 = (at(a + 4) & 0x0F) << 8 | at(a + 5);
          haveArea = x2 >= x1 && y2 >= y1;
          sp.x = x1;
          sp.y = y1;
          sp.width = x2 - x1 + 1;
          sp.height = y2 - y1 + 1;
          break;
        }
        case kPixelAddresses:
          fields = {be16(a), be16(a + 2)};
          haveFields = true;
          break;
      }
      p = a + static_cast<std::size_t>(argumentSize);
    }
    // The last sequence points at itself; a pointer back would loop.
    if (next <= seq) break;
    seq = next;
  }
  return haveArea && haveFields;
}

std::size_t FirstSequence(std::span<const std::uint8_t> head) { return static_cast<std::size_t>(Be16(head, 2)); }

}  // namespace

std::optional<Subpicture> DecodeUnit(std::span<const std::uint8_t> unit) {
  if (unit.size() < 4) return std::nullopt;
  Subpicture sp;
  std::pair<int, int> fields;
  const std::size_t first = std::min(FirstSequence(unit), unit.size());
  if (!ReadControl(unit.subspan(first), first, sp, fields)) return std::nullopt;
  sp.pixels.assign(static_cast<std::size_t>(sp.width) * sp.height, 0);
  if (!DecodeField(unit, static_cast<std::size_t>(fields.first), 0, sp) ||
      !DecodeField(unit, static_cast<std::size_t>(fields.second), 1, sp)) {
    return std::nullopt;
  }
  return sp;
}

std::size_t ControlStart(std::span<const std::uint8_t, 4> head) { return FirstSequence(head); }

int StartDelayMs(std::span<const std::uint8_t> control, std::size_t first) {
  Subpicture sp;
  std::pair<int, int> fields;
  ReadControl(control, first, sp, fields);
  return sp.startDelayMs;
}

}  // namespace caprel
