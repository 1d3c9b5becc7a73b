/*
 * Checks that AssembleUnit() can gather one subpicture unit from the packets of a program stream.
 * The main test makes a round trip: the writer lays out a description as index and stream,
 * ParseIndex() supplies the file positions, and the unit collected from each position must equal
 * the bytes EncodeUnit() gives for the same subpicture. The others use a hand-written stream for
 * header forms, and damaged or shortened copies of a good stream that has to be refused or read
 * without leaving its bounds.
 */
#include "filter/caprel/program_stream.h"

#include <gtest/gtest.h>

#include "filter/caprel/idx_index.h"
#include "filter/caprel/tests/vobsub_writer.h"

namespace caprel {
namespace {

// Fills the rows with one pixel value and puts a '0' on the diagonal, so no two neighbouring rows
// are alike when the picture is wider than one pixel. The modulo keeps the '0' inside the row of a
// picture taller than it is wide; width must not be 0.
fixture::Subpicture Picture(int startMs, int width, int height, char value) {
  fixture::Subpicture sp;
  sp.startMs = startMs;
  for (int y = 0; y < height; ++y) {
    std::string row(static_cast<std::size_t>(width), value);
    row[static_cast<std::size_t>(y % width)] = '0';
    sp.rows.push_back(row);
  }
  return sp;
}

// Two languages whose units lie in time order, one interleaved with the other.
fixture::VobSub TwoLanguages() {
  fixture::VobSub d;
  // The starts 1000, 1200, 4000 and 5000 ms alternate between the languages as en, fr, fr, en.
  // Stream index 3 differs from the list place 1, so mixing up the two would show.
  d.languages = {{"en", 0, {Picture(1000, 300, 40, '1'), Picture(5000, 50, 10, '2')}},
                 {"fr", 3, {Picture(1200, 200, 60, '3'), Picture(4000, 8, 2, '1')}}};
  return d;
}

TEST(ProgramStream, AssemblesEachUnitFromItsIndexPosition) {
  // The payload limit decides how a unit is split: 65535 keeps it in one packet, while 1 splits
  // even its two-byte size field.
  struct Layout {
    const char* what;
    bool mpeg1;
    int stuffing;
    std::size_t maxPayload;
    bool otherStreams;
  } layouts[] = {
      {"MPEG-2 packs, whole units", false, 0, 65535, false},
      {"MPEG-2 packs with stuffing, small packets", false, 5, 100, false},
      {"MPEG-2 packs, other streams between packets", false, 2, 333, true},
      {"MPEG-1 packs", true, 0, 1000, false},
      {"MPEG-1 packs, other streams between packets", true, 0, 64, true},
      {"one byte a packet", false, 0, 1, false},
  };
  for (const auto& layout : layouts) {
    fixture::VobSub d = TwoLanguages();
    d.mpeg1Packs = layout.mpeg1;
    d.packStuffing = layout.stuffing;
    d.maxPayload = layout.maxPayload;
    d.otherStreams = layout.otherStreams;
    fixture::Files files = fixture::BuildVobSub(d);
    auto index = ParseIndex(files.idx);
    ASSERT_TRUE(index) << layout.what;
    for (const auto& language : d.languages) {
      const IndexLanguage* read = index->Language(language.index);
      ASSERT_NE(read, nullptr);
      ASSERT_EQ(read->entries.size(), language.subpictures.size());
      for (std::size_t i = 0; i < language.subpictures.size(); ++i) {
        std::span<const std::uint8_t> from(files.sub);
        // The span runs to the end of the file, so the unit's own size, not the span, must tell
        // the reader where to stop.
        from = from.subspan(static_cast<std::size_t>(read->entries[i].filePos));
        auto unit = AssembleUnit(from, static_cast<std::uint8_t>(kFirstSubpictureStream + language.index));
        ASSERT_TRUE(unit) << layout.what << ", " << language.id << " " << i;
        EXPECT_EQ(*unit, fixture::EncodeUnit(language.subpictures[i])) << layout.what << ", " << language.id << " " << i;
      }
    }
  }
}

// MPEG-1 packet headers may carry stuffing, a buffer size and both time stamps.
TEST(ProgramStream, ReadsMpeg1PacketHeaderForms) {
  // The packet lengths count everything after them: 9 header bytes plus 3 make 0x0C, and 10 plus 4
  // make 0x0E. The unit's first two bytes, 00 05, give its whole size, themselves included, so
  // three more come from the second packet.
  std::vector<std::uint8_t> stream = {
      0x00, 0x00, 0x01, 0xBA, 0x21, 0x00, 0x01, 0x00, 0x01, 0x80, 0x00, 0x01,  // pack
      0x00, 0x00, 0x01, 0xBB, 0x00, 0x03, 0x80, 0x00, 0x01,                    // system header
      0x00, 0x00, 0x01, 0xBD, 0x00, 0x0C,
      0xFF, 0xFF, 0x40, 0x20, 0x21, 0x00, 0x01, 0x00, 0x01,                    // stuffing, buffer, PTS
      0x20, 0x00, 0x05,                                                        // sub-stream, unit begins
      0x00, 0x00, 0x01, 0xBD, 0x00, 0x0E,
      0x31, 0x00, 0x01, 0x00, 0x01, 0x11, 0x00, 0x01, 0x00, 0x01,              // PTS and DTS
      0x20, 0x00, 0x04, 0x00,                                                  // rest of the unit
  };
  auto unit = AssembleUnit(stream, 0x20);
  ASSERT_TRUE(unit);
  // The sub-stream byte 0x20 opens each packet's payload and must not end up in the unit.
  EXPECT_EQ(*unit, (std::vector<std::uint8_t>{0x00, 0x05, 0x00, 0x04, 0x00}));
}

TEST(ProgramStream, RefusesCorruptOrUnfinishedStreams) {
  fixture::VobSub d;
  // Small enough to spread the unit over several packs, so a case can damage the second one at
  // byte 69, which is 29 header bytes plus 40 of payload.
  d.maxPayload = 40;
  d.languages = {{"en", 0, {Picture(0, 64, 8, '1')}}};
  fixture::Files files = fixture::BuildVobSub(d);
  std::vector<std::uint8_t> good = files.sub;
  // Without this, the refusals below could come from a stream that never worked.
  ASSERT_TRUE(AssembleUnit(good, 0x20));

  // Overwrites bytes in a copy and leaves good intact for the next case; the patch must fit, as
  // the copy does not grow.
  auto patched = [&](std::size_t at, std::vector<std::uint8_t> bytes) {
    std::vector<std::uint8_t> s = good;
    std::copy(bytes.begin(), bytes.end(), s.begin() + static_cast<std::ptrdiff_t>(at));
    return s;
  };
  // The pack header takes bytes 0..13; the packet's start code 14..17, its length
  // 18..19, its header 20..27 (header length at 22), the sub-stream byte 28 and
  // the unit from 29; the next pack starts at 69.
  struct Case {
    const char* what;
    std::vector<std::uint8_t> stream;
  } cases[] = {
      {"no start code", patched(0, {0x47})},
      {"unknown pack header form", patched(4, {0x00})},
      {"packet longer than the file", patched(18, {0xFF, 0xFF})},
      {"header length past the packet", patched(22, {0xF0})},
      {"unit too small for its own header", patched(29, {0x00, 0x02})},
      {"stream of another language only", patched(28, {0x21})},
      {"unit cut off", std::vector<std::uint8_t>(good.begin(), good.end() - 30)},
      {"end code before the unit is whole", patched(69, {0x00, 0x00, 0x01, 0xB9})},
  };
  for (const auto& c : cases) EXPECT_FALSE(AssembleUnit(c.stream, 0x20)) << c.what;

  // Tries each shorter length, starting from an empty span. The result is ignored because only
  // reads beyond the end count here.
  for (std::size_t n = 0; n < good.size(); ++n) {
    std::span<const std::uint8_t> cut(good.data(), n);  // read past `cut`: the sanitizers stop us
    AssembleUnit(cut, 0x20);
  }
}

}  // namespace
}  // namespace caprel
