#include "engine/avi_progress.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/avi_file.h"
#include "engine/tests/clips.h"
#include "engine/text.h"
#include "platform/tests/scratch_folder.h"
#include "testing/avi_bytes.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GrowingOutput : public ::testing::Test {
 protected:
  void Write(const std::string& bytes) { std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes; }
  testing::ScratchFolder scratch_{"orvane-growing"};
  fs::path path_ = scratch_.path() / "out.avi";
};

// The file as a writer leaves it at every moment: grown by pieces of several sizes, the count
// never goes back, never passes the frames there are, and ends at the file's own total.
TEST_F(GrowingOutput, FramesAreCountedAsTheFileGrowsAndNeverGoBack) {
  testing::AviShape openDml;
  openDml.OpenDml = true;
  openDml.Frames = 60;
  struct Case {
    const char* what;
    std::string bytes;
    std::uint32_t frames = 0;  // 0: the file's own total
  };
  const Case cases[] = {
      {"plain", testing::AviBytes({})},
      {"OpenDML parts", testing::AviBytes(openDml)},
      {"ffmpeg, interleaved sound", Bytes(PathFromUtf8(ClipPath("640x360.avi")))},
      {"ffmpeg, six channels", Bytes(PathFromUtf8(ClipPath("320x240-6ch.avi")))},
      // Only the first video stream's frames (a second second of 30 frames a second is not counted).
      {"ffmpeg, two videos", Bytes(PathFromUtf8(ClipPath("two-videos.avi"))), 25},
  };
  for (const Case& c : cases) {
    for (size_t piece : {1u, 4093u, 65536u}) {
      SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(piece));
      ASSERT_GT(c.bytes.size(), 1000u);
      Write(c.bytes);  // for its own count
      const std::uint32_t total = c.frames ? c.frames : ReadAviFacts(path_).Frames;
      ASSERT_GT(total, 0u);
      GrowingAvi growing;
      std::uint32_t last = 0;
      std::ofstream out(path_, std::ios::binary | std::ios::trunc);
      // Single bytes only over the start, where the headers are.
      for (size_t size = 0; size < c.bytes.size();) {
        const size_t next = std::min(c.bytes.size(), size + (piece == 1 && size > 4000 ? 997 : piece));
        out << c.bytes.substr(size, next - size) << std::flush;
        size = next;
        const std::uint32_t frames = growing.Look(path_);
        ASSERT_GE(frames, last) << size;
        ASSERT_LE(frames, total) << size;
        last = frames;
      }
      out.close();
      EXPECT_EQ(growing.Look(path_), total);
      EXPECT_EQ(growing.Restarts(), 0);
      EXPECT_EQ(growing.Read(), c.bytes.size());  // every byte taken in once: no chunk is read twice
    }
  }
}

TEST_F(GrowingOutput, AFileWrittenAnewIsCountedFromItsStartAndZerosAreNoFrames) {
  const std::string whole = testing::AviBytes({});
  Write(whole);
  GrowingAvi growing;
  EXPECT_EQ(growing.Look(path_), 40u);
  // A second pass writes the file again: shorter at first, then whole.
  Write(whole.substr(0, whole.size() / 2));
  const std::uint32_t half = growing.Look(path_);
  EXPECT_GT(half, 10u);
  EXPECT_LT(half, 30u);
  EXPECT_EQ(growing.Restarts(), 1);
  Write(whole);
  EXPECT_EQ(growing.Look(path_), 40u);

  // What a crash leaves: the frames that were written, then zeros where the rest would be (the
  // frame cut in the middle has its bytes, zeros, and counts).
  GrowingAvi crashed;
  Write(whole.substr(0, whole.size() / 2) + std::string(whole.size() / 2, '\0'));
  EXPECT_LE(crashed.Look(path_) - half, 1u);
  EXPECT_EQ(GrowingAvi().Look(scratch_.path() / "missing.avi"), 0u);
}

}  // namespace
}  // namespace orvane
