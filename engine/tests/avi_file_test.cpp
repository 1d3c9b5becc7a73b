/*
 * Checks what ReadAviFacts reports for AVI files that are whole, cut short, partly zeroed or
 * altered in single bytes. Most inputs begin as bytes from AviBytes or a sample clip, are damaged
 * in memory and then pass through the fixture's Read, which writes them to a scratch file and
 * returns the facts. The large file is instead written sparsely and damaged on disk. Damage is
 * placed by searching for chunk names and adding fixed offsets, so these tests depend on the chunk
 * layout of AVI 1.0 and OpenDML.
 */
#include "engine/avi_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/tests/clips.h"
#include "engine/text.h"
#include "platform/tests/scratch_folder.h"
#include "testing/avi_bytes.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using testing::AviBytes;
using testing::AviShape;

// Clears [from, to) and keeps the length, so the file size still agrees with the RIFF size and
// only the content is gone. The default end, npos, is clamped to the size; from is not, so it must
// lie within the bytes.
std::string Zeroed(std::string bytes, size_t from, size_t to = std::string::npos) {
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(from),
            bytes.begin() + static_cast<std::ptrdiff_t>(std::min(to, bytes.size())), '\0');
  return bytes;
}

class AviFile : public ::testing::Test {
 protected:
  // Each call overwrites the same out.avi. The unnamed stream is destroyed at the end of its
  // statement, which flushes and closes the file before ReadAviFacts opens it.
  AviFacts Read(const std::string& bytes) {
    const fs::path path = scratch_.path() / "out.avi";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return ReadAviFacts(path);
  }
  testing::ScratchFolder scratch_{"orvane-avi"};
};

TEST_F(AviFile, AFinishedFileGivesItsTotalsAndPicture) {
  // The limit of 1000 lies above the 41 frames, while 20 and 7 do not divide them: 41 is 2 x 20 +
  // 1 and 5 x 7 + 6, so the total cannot be had by multiplying full parts.
  for (std::uint32_t perPart : {0u, 1000u, 20u, 7u}) {
    for (bool openDml : {false, true}) {
      SCOPED_TRACE(openDml ? "OpenDML, " + std::to_string(perPart) + " frames a part" : "AVI 1.0");
      AviShape shape;
      shape.Width = 176;
      shape.Height = 144;
      shape.Frames = 41;       // odd: the OpenDML part holds the larger half
      shape.FrameBytes = 191;  // odd: every frame chunk has its pad byte
      shape.OpenDml = openDml;
      shape.FramesPerPart = perPart;
      const AviFacts facts = Read(AviBytes(shape));
      EXPECT_EQ(facts.Fault, AviFault::None);
      EXPECT_EQ(facts.Frames, 41u);
      EXPECT_EQ(facts.Width, 176);
      EXPECT_EQ(facts.Height, 144);
    }
  }
}

TEST_F(AviFile, WhatIsNotWholeIsToldApart) {
  AviShape plain, odml, three, none, noIndex, odmlNoIndex;
  odml.OpenDml = true;
  three.OpenDml = true;
  three.FramesPerPart = 15;
  none.Frames = 0;
  noIndex.Index = false;
  odmlNoIndex.OpenDml = true;
  odmlNoIndex.Index = false;
  const std::string whole = AviBytes(plain), extended = AviBytes(odml), parts = AviBytes(three);
  // The last ix00 is wanted here, the index of the final part, while idx1 is searched from the
  // front.
  const size_t idx1 = whole.find("idx1"), lastIx = parts.rfind("ix00");
  // The form name AVIX follows the RIFF tag and a 4-byte size, so its part begins 8 bytes earlier.
  // The first part has another form name, so the first match is already the second part. The 24
  // added to thirdPart in a case below steps over the 12-byte RIFF and LIST headers to the first
  // chunk.
  const size_t secondPart = parts.find("AVIX") - 8, thirdPart = parts.rfind("AVIX") - 8;
  std::string riffTooLong = whole;
  // Byte 4 is the lowest byte of the little-endian RIFF size, so the header now claims two bytes
  // more than there are.
  riffTooLong[4] = static_cast<char>(riffTooLong[4] + 2);
  std::string entryTooLong = whole;
  // Past the 8-byte chunk header, entries take 16 bytes: id, flags, offset, size. This is the size
  // of the fourth entry, made one byte longer than the frame it names.
  entryTooLong[idx1 + 8 + 16 * 3 + 12] += 1;
  std::string ixEntryOff = parts;
  // An ix00 chunk has 32 bytes before its entries, and each entry is a 4-byte offset and a 4-byte
  // size. The third entry's offset now points two bytes past its frame.
  ixEntryOff[lastIx + 32 + 8 * 2] += 2;
  // NoIndex is expected where the frames are there but their index is zeroed or was not written;
  // CutOff where frames, parts or sizes disagree with the file, even if the index survives.
  struct Case {
    const char* what;
    std::string bytes;
    AviFault fault;
  } cases[] = {
      {"empty", "", AviFault::NotAvi},
      {"text", "Not a video at all, just some words.", AviFault::NotAvi},
      {"cut in the headers", whole.substr(0, 100), AviFault::CutOff},
      {"cut in the frames", whole.substr(0, whole.size() / 2), AviFault::CutOff},
      {"cut in the index", whole.substr(0, whole.size() - 5), AviFault::CutOff},
      {"its last byte missing", whole.substr(0, whole.size() - 1), AviFault::CutOff},
      {"RIFF size past the end", riffTooLong, AviFault::CutOff},
      {"bytes after the end", whole + "JUNK", AviFault::CutOff},
      {"a pad byte after an even size", whole + std::string(1, '\0'), AviFault::CutOff},
      {"the index zeroed", Zeroed(whole, idx1 + 8), AviFault::NoIndex},
      {"the index and its header zeroed", Zeroed(whole, idx1), AviFault::NoIndex},
      {"the later frames zeroed", Zeroed(whole, whole.find("movi") + 4 + 200 * 30, idx1), AviFault::CutOff},
      {"an index entry longer than its chunk", entryTooLong, AviFault::CutOff},
      {"OpenDML part cut", extended.substr(0, extended.size() - 50), AviFault::CutOff},
      {"OpenDML cut at the end of its first part", parts.substr(0, secondPart), AviFault::CutOff},
      {"OpenDML cut at the end of its second part", parts.substr(0, thirdPart), AviFault::CutOff},
      {"OpenDML without its last byte", parts.substr(0, parts.size() - 1), AviFault::CutOff},
      {"OpenDML with a pad byte after an even size", parts + std::string(1, '\0'), AviFault::CutOff},
      {"OpenDML with its last index zeroed", Zeroed(parts, lastIx), AviFault::NoIndex},
      {"OpenDML with the last part's frames zeroed", Zeroed(parts, thirdPart + 24, lastIx), AviFault::CutOff},
      {"OpenDML index entry pointing off its chunk", ixEntryOff, AviFault::CutOff},
      {"an extension part without the OpenDML header", whole + extended.substr(extended.find("RIFF", 8)),
       AviFault::CutOff},
      {"no index", AviBytes(noIndex), AviFault::NoIndex},
      {"OpenDML without its index", AviBytes(odmlNoIndex), AviFault::NoIndex},
      {"no frames", AviBytes(none), AviFault::NoFrames},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.bytes).Fault, c.fault) << c.what;
  // A file that does not exist gives the same fault as an empty one, not an exception.
  EXPECT_EQ(ReadAviFacts(scratch_.path() / "missing.avi").Fault, AviFault::NotAvi);
}

// A crash can leave the file at its full length with zeros from some point on: at no point is
// such a file whole.
TEST_F(AviFile, AZeroTailIsNeverWhole) {
  AviShape plain, parts;
  parts.OpenDml = true;
  parts.FramesPerPart = 15;
  for (const AviShape& shape : {plain, parts}) {
    const std::string whole = AviBytes(shape);
    const size_t first = whole.find("movi") + 4;
    // Starting after the movi tag leaves the headers intact, so the damage has to be noticed in
    // the frames or the index. The odd step makes the zeros begin at both even and odd places. The
    // fault depends on the place, so only None is ruled out.
    for (size_t from = first; from < whole.size(); from += 37)
      EXPECT_NE(Read(Zeroed(whole, from)).Fault, AviFault::None)
          << (shape.OpenDml ? "OpenDML" : "AVI 1.0") << ", zeros from " << from << " of " << whole.size();
  }
}

// A 2.49 GB OpenDML file in three parts, as ffmpeg writes 900 uncompressed 1280x720 frames (its
// parts end at 388 and 776 of them), with the frames' data left as holes: cut at each part's
// end, without its last byte, or with zeros from 45 places on, it is not whole.
TEST_F(AviFile, ALargeOpenDmlFileIsWholeOnlyWhole) {
  AviShape shape;
  shape.Width = 1280;
  shape.Height = 720;
  shape.Frames = 900;
  shape.FrameBytes = 1280 * 720 * 3;
  shape.OpenDml = true;
  // 388 frames of 2,764,800 bytes make 1,072,742,400, just under 1 GiB; one more would pass it.
  // The 900 frames fall into parts of 388, 388 and 124.
  shape.FramesPerPart = 388;
  const fs::path path = scratch_.path() / "large.avi";
  testing::WriteSparseAvi(path, shape);
  const std::uint64_t size = fs::file_size(path);
  const AviFacts whole = ReadAviFacts(path);
  ASSERT_EQ(whole.Fault, AviFault::None);
  EXPECT_EQ(whole.Frames, 900u);
  EXPECT_EQ(whole.Width, 1280);
  const auto ends = testing::RiffPartEnds(path);
  ASSERT_EQ(ends.size(), 3u);
  ASSERT_EQ(ends.back(), size);

  const std::vector<std::pair<std::string, std::uint64_t>> cuts = {{"cut at its first part's end", ends[0]},
                                                                   {"cut at its second part's end", ends[1]},
                                                                   {"its last byte missing", size - 1}};
  for (const auto& [what, at] : cuts) {
    // The resize spoils the file, so each round starts from a newly written one.
    testing::WriteSparseAvi(path, shape);
    fs::resize_file(path, at);
    EXPECT_EQ(ReadAviFacts(path).Fault, AviFault::CutOff) << what;
  }
  for (int i = 1; i <= 45; ++i) {
    // Steps of about 54 MB; i stops at 45 of 46, so at least one step at the end is zeroed.
    const std::uint64_t from = size / 46 * i;
    testing::WriteSparseAvi(path, shape);
    // Shrinking drops the tail and growing brings it back as zeros, without writing gigabytes.
    fs::resize_file(path, from);
    fs::resize_file(path, size);
    EXPECT_NE(ReadAviFacts(path).Fault, AviFault::None) << "zeros from " << from;
  }
}

// What ffmpeg made of each codec, with and without sound: whole, with the counts it wrote; its
// last byte missing, its index zeroed or zeros from the middle, not whole.
TEST_F(AviFile, RealFilesAreWholeUntilDamaged) {
  const struct {
    const char* clip;
    std::uint32_t frames;
  } clips[] = {
      {"whole-mpeg4.avi", 11},  // ffmpeg repeats a frame to last as long as the MP3 sound
      {"whole-mpeg4-silent.avi", 10}, {"whole-mjpeg.avi", 10}, {"whole-rawvideo.avi", 10},
      {"whole-huffyuv.avi", 10},      {"whole-ffv1.avi", 10},
  };
  for (const auto& [clip, frames] : clips) {
    SCOPED_TRACE(clip);
    const fs::path path = PathFromUtf8(ClipPath(clip));
    const AviFacts facts = ReadAviFacts(path);
    EXPECT_EQ(facts.Fault, AviFault::None);
    EXPECT_EQ(facts.Frames, frames);
    EXPECT_EQ(facts.Width, 176);
    EXPECT_EQ(facts.Height, 144);
    std::ifstream in(path, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The last match is taken, because compressed frame data ahead of the index could hold the
    // same four bytes by chance.
    const size_t idx1 = whole.rfind("idx1");
    ASSERT_NE(idx1, std::string::npos);
    EXPECT_EQ(Read(whole.substr(0, whole.size() - 1)).Fault, AviFault::CutOff);
    EXPECT_EQ(Read(Zeroed(whole, idx1 + 8)).Fault, AviFault::NoIndex);
    // From the middle on both frames and index are lost, so either fault will do.
    EXPECT_NE(Read(Zeroed(whole, whole.size() / 2)).Fault, AviFault::None);
  }
  const AviFacts facts = ReadAviFacts(PathFromUtf8(ClipPath("640x360.avi")));
  EXPECT_EQ(facts.Fault, AviFault::None);
  EXPECT_EQ(facts.Frames, 50u);
}

}  // namespace
}  // namespace orvane
