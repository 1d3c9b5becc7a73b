/*
 * Checks ReadAviFacts against AVI files built in memory and against one real clip. The fixture
 * writes the bytes of a case to a file in a scratch folder and reads the facts back from there, so
 * a case needs only its bytes and the answer expected. Finished files must give their counts and
 * picture size; damaged or missing ones must give the right fault.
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

class AviFile : public ::testing::Test {
 protected:
  AviFacts Read(const std::string& bytes) {
    const fs::path path = scratch_.path() / "out.avi";
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before they
    // are read. Truncating keeps a longer earlier case from leaving its tail behind.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return ReadAviFacts(path);
  }
  testing::ScratchFolder scratch_{"orvane-avi"};
};

TEST_F(AviFile, AFinishedFileGivesItsTotalsAndPicture) {
  for (bool openDml : {false, true}) {
    SCOPED_TRACE(openDml ? "OpenDML" : "AVI 1.0");
    AviShape shape;
    shape.Width = 176;
    shape.Height = 144;
    shape.Frames = 41;  // odd: the OpenDML part holds the larger half
    shape.FrameBytes = 191;  // odd: every frame chunk has its pad byte
    shape.OpenDml = openDml;
    const AviFacts facts = Read(AviBytes(shape));
    EXPECT_EQ(facts.Fault, AviFault::None);
    EXPECT_EQ(facts.Frames, 41u);
    EXPECT_EQ(facts.Width, 176);
    EXPECT_EQ(facts.Height, 144);
  }
}

TEST_F(AviFile, WhatIsNotWholeIsToldApart) {
  AviShape plain, odml, none, noIndex, odmlNoIndex;
  odml.OpenDml = true;
  none.Frames = 0;
  noIndex.Index = false;
  odmlNoIndex.OpenDml = true;
  odmlNoIndex.Index = false;
  const std::string whole = AviBytes(plain), extended = AviBytes(odml);
  std::string riffTooLong = whole;
  // Offset 4 holds the low byte of the little-endian RIFF size, so the header now claims two bytes
  // more than follow.
  riffTooLong[4] = static_cast<char>(riffTooLong[4] + 2);
  // In the table below, the search for the extension part starts at 8 to pass the "RIFF" at offset
  // 0.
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
      {"RIFF size past the end", riffTooLong, AviFault::CutOff},
      {"bytes after the end", whole + "JUNK", AviFault::CutOff},
      {"OpenDML part cut", extended.substr(0, extended.size() - 50), AviFault::CutOff},
      {"an extension part without the OpenDML header", whole + extended.substr(extended.find("RIFF", 8)),
       AviFault::CutOff},
      {"no index", AviBytes(noIndex), AviFault::NoIndex},
      {"OpenDML without its index", AviBytes(odmlNoIndex), AviFault::NoIndex},
      {"no frames", AviBytes(none), AviFault::NoFrames},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.bytes).Fault, c.fault) << c.what;
  EXPECT_EQ(ReadAviFacts(scratch_.path() / "missing.avi").Fault, AviFault::NotAvi);
}

// What another writer made: the build's clip, with the counts ffmpeg wrote into it.
TEST_F(AviFile, ARealFileIsWhole) {
  const AviFacts facts = ReadAviFacts(PathFromUtf8(ClipPath("640x360.avi")));
  EXPECT_EQ(facts.Fault, AviFault::None);
  EXPECT_EQ(facts.Frames, 50u);
  EXPECT_EQ(facts.Width, 640);
  EXPECT_EQ(facts.Height, 360);
}

}  // namespace
}  // namespace orvane
