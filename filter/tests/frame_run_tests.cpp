/*
 * Checks the fade arithmetic by table, then runs whole frames through a fake source whose answers
 * each case changes. One opaque white pixel over a black frame turns the opacity into a byte that
 * can be read back. The fake also records the time it was asked for, which shows whether the
 * offset was applied or the lookup never happened.
 */
#include "filter/frame_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

TEST(SubpictureOpacity, FadesCutTheBaseOpacity) {
  struct Case { const char* what; SubtitleTiming timing; int sinceStart; int alpha; };
  // For both fades, the fade-in allows 500 * 100 / 1000 = 50 and the fade-out (1200 - 500) * 100 /
  // 1000 = 70, so 50 remains.
  const Case cases[] = {
      {"no fades", {0, 80, 0, 0, 2000}, 10, 80},
      {"half-way through the fade-in", {0, 100, 500, 0, 2000}, 250, 50},
      {"fade-in over", {0, 100, 500, 0, 2000}, 600, 100},
      {"fade-in cut toward zero", {0, 100, 300, 0, 2000}, 100, 33},
      {"quarter of the fade-out left", {0, 100, 0, 400, 2000}, 1900, 25},
      {"base opacity below the fade", {0, 40, 500, 400, 2000}, 400, 40},
      {"both fades: the smaller wins", {0, 100, 1000, 1000, 1200}, 500, 50},
      {"negative fade times mean none", {0, 70, -5, -5, 2000}, 1, 70},
  };
  for (const Case& c : cases) EXPECT_EQ(SubpictureOpacity(c.timing, c.sinceStart), c.alpha) << c.what;
}

// One opaque white subpicture pixel, placed at the top left unless Fetch moves it.
class FakeSource : public SubpictureSource {
 public:
  // Offset 300, full opacity, no fades, shown for 1000 ms. With the start at 1000, frame times
  // 1300 to 2299 show it.
  SubtitleTiming timing{300, 100, 0, 0, 1000};
  int index = 4;
  int start = 1000;
  bool loads = true;
  bool fetches = true;
  PixelRect fetchedRect{0, 0, 1, 1};
  std::vector<std::uint8_t> picture{255, 255, 255, 255};
  // Stays -1 if IndexAt is not called.
  int askedTime = -1;

  SubtitleTiming Timing() override { return timing; }
  int IndexAt(int timeMs, int* startMs) override {
    askedTime = timeMs;
    *startMs = start;
    return index;
  }
  // Accepts only the index IndexAt gave, so passing on another one draws nothing.
  bool Load(int i) override { return loads && i == index; }
  PixelRect Place(int, int) override { return {0, 0, 1, 1}; }
  const std::uint8_t* Fetch(PixelRect& rect, int i) override {
    // Replaces what Place returned, so drawing has to use the rectangle as it stands after the
    // fetch.
    rect = fetchedRect;
    return fetches && i == index ? picture.data() : nullptr;
  }
};

struct Frame {
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(2 * 2 * 4, 0);
  FramePicture picture() { return {pixels.data(), 2, 2, 8}; }
  int topLeftBlue() const { return pixels[8]; }  // bottom-up: the top row is the second in memory
};

TEST(RunFrame, DrawsOnlyWhileTheSubpictureIsShown) {
  struct Case { const char* what; int frameMs; void (*change)(FakeSource&); int blue; };
  // Frame time 2299 is 2299 - 300 - 1000 = 999 ms in, the last one below 1000. At 1550 it is 250
  // of 500 ms, so 50 percent of 255, cut to 127.
  const Case cases[] = {
      {"shown: time offset subtracted, fully opaque", 1500, [](FakeSource&) {}, 255},
      {"no subpicture at this time", 1500, [](FakeSource& s) { s.index = -1; }, 0},
      {"subpicture does not load", 1500, [](FakeSource& s) { s.loads = false; }, 0},
      {"nothing to fetch", 1500, [](FakeSource& s) { s.fetches = false; }, 0},
      {"last moment of the display time", 2299, [](FakeSource&) {}, 255},
      {"display time over", 2300, [](FakeSource&) {}, 0},
      {"half-way through a fade-in", 1550, [](FakeSource& s) { s.timing.fadeInMs = 500; }, 127},
  };
  for (const Case& c : cases) {
    FakeSource source;
    c.change(source);
    Frame frame;
    RunFrame(source, frame.picture(), c.frameMs);
    EXPECT_EQ(source.askedTime, c.frameMs - 300) << c.what;
    EXPECT_EQ(frame.topLeftBlue(), c.blue) << c.what;
  }
}

TEST(RunFrame, AFrameTimeBeyond32BitsAfterTheOffsetShowsNothing) {
  struct Case { int offset, frameMs; };
  // 1500 + 2147483648 lies above the 32-bit range and -1500 - 2147483647 below it, so each end is
  // crossed once.
  const Case cases[] = {{std::numeric_limits<int>::min(), 1500}, {std::numeric_limits<int>::max(), -1500}};
  for (const Case& c : cases) {
    FakeSource source;
    source.timing.timeOffsetMs = c.offset;
    Frame frame;
    RunFrame(source, frame.picture(), c.frameMs);
    EXPECT_EQ(source.askedTime, -1) << c.offset;
    EXPECT_EQ(frame.topLeftBlue(), 0) << c.offset;
  }
}

TEST(RunFrame, DrawsWhereTheFetchLeftTheRectangle) {
  FakeSource source;
  source.fetchedRect = {1, 1, 2, 2};  // bottom right
  Frame frame;
  RunFrame(source, frame.picture(), 1500);
  EXPECT_EQ(frame.pixels[4], 255);  // bottom row, second pixel
  EXPECT_EQ(frame.topLeftBlue(), 0);
}

}  // namespace
