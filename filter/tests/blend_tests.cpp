/*
 * Checks subpicture blending in two ways: against worked results, and by holding the vector
 * kernels to the scalar one. The first tests pin down the weight, the pixel formula, clipping and
 * row order with expected values written out or computed in the test. The BlendKernels tests then
 * run once for each listed kernel: each builds matching rows of subpicture and frame pixels, and
 * ExpectSameRow blends them from the same starting frame with both kernels and compares the
 * results. Those tests show agreement with the scalar kernel only. Random pixels come from fixed
 * seeds, so a failure repeats on the next run.
 */
#include "filter/blend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using Pixel = std::array<std::uint8_t, 4>;

// Blends in place on its own by-value copy of the frame pixel, so the caller's pixel stays as it
// was. The height of -1 marks a bottom-up frame of one row.
Pixel BlendOne(Pixel frame, Pixel sub, int alpha) {
  BlendSubpicture(frame.data(), 1, -1, 4, {0, 0, 1, 1}, sub.data(), alpha);
  return frame;
}

TEST(BlendWeight, ScalesOpacityToSixteenFractionalBits) {
  struct Case { int alpha; std::uint8_t opacity; std::uint32_t weight; };
  // Fractions are dropped: 33 * 65536 / 100 is 21626.88 and gives 21626, and opacity 128 at full
  // alpha gives 32896, a little over half. Full opacity at alpha 100 must reach exactly 65536, the
  // weight that means a plain copy.
  const Case cases[] = {
      {100, 255, 65536}, {50, 255, 32768}, {33, 255, 21626}, {100, 128, 32896}, {0, 255, 0}, {100, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BlendWeight(c.opacity, std::uint32_t(c.alpha) * 65536u / 100u), c.weight)
        << "alpha " << c.alpha << " opacity " << int(c.opacity);
  }
}

TEST(BlendSubpicture, PixelFormula) {
  struct Case { const char* what; int alpha; Pixel sub; Pixel frame; Pixel result; };
  // Each colour byte is (sub * w + frame * (65536 - w)) / 65536, rounded down. With opacity 254 at
  // alpha 100, w is 65278, so a white frame under black keeps 255 * 258 / 65536, which is 1. The
  // fourth frame byte changes only in the full copy, hence the 7 that survives a partial blend.
  const Case cases[] = {
      {"full opacity copies all four bytes", 100, {10, 20, 30, 255}, {200, 100, 50, 7}, {10, 20, 30, 255}},
      {"half: mean rounded down, spare byte kept", 50, {11, 20, 255, 255}, {0, 41, 0, 7}, {5, 30, 127, 7}},
      {"opacity 128 at alpha 100", 100, {200, 255, 0, 128}, {100, 0, 255, 9}, {150, 127, 127, 9}},
      {"alpha 0 leaves the frame", 0, {10, 20, 30, 255}, {200, 100, 50, 7}, {200, 100, 50, 7}},
      {"opacity 0 leaves the frame", 100, {10, 20, 30, 0}, {200, 100, 50, 7}, {200, 100, 50, 7}},
      {"near-opaque is not a copy", 100, {0, 0, 0, 254}, {255, 255, 255, 7}, {1, 1, 1, 7}},
  };
  for (const Case& c : cases) EXPECT_EQ(BlendOne(c.frame, c.sub, c.alpha), c.result) << c.what;
}

// A frame of sentinel pixels and an opaque subpicture whose pixel i is
// numbered i, so a drawn frame pixel tells which subpicture pixel landed there.
struct Geometry {
  const char* what;
  int width, height;  // frame
  bool bottomUp;
  // In frame pixels with y counted from the top, right and bottom exclusive. It may reach outside
  // the frame or have its edges swapped.
  PixelRect rect;
};

// Opacity 255 at alpha 100 copies the whole pixel, so the number arrives in the frame unaltered.
// The top byte of 0xFF also keeps every number distinct from the 0x5A5A5A5A sentinel.
std::uint32_t Numbered(int i) { return 0xFF000000u | std::uint32_t(i + 1); }

TEST(BlendSubpicture, PlacesAndClipsTheRectangle) {
  const Geometry cases[] = {
      {"inside, bottom-up", 6, 4, true, {1, 1, 4, 3}},
      {"inside, top-down", 6, 4, false, {1, 1, 4, 3}},
      {"left outside: columns skipped, rows keep their length", 6, 4, true, {-2, 0, 3, 2}},
      {"top outside: rows skipped", 6, 4, true, {0, -3, 2, 2}},
      {"right and bottom cut at the frame", 6, 4, true, {4, 2, 9, 7}},
      {"given with left > right and top > bottom", 6, 4, true, {4, 3, 1, 1}},
      {"covering the whole frame and more", 3, 2, true, {-1, -1, 5, 4}},
      {"wholly left", 6, 4, true, {-5, 0, 0, 2}},
      {"wholly below", 6, 4, true, {0, 4, 2, 6}},
      {"empty", 6, 4, true, {2, 2, 2, 3}},
  };
  for (const Geometry& g : cases) {
    const int pitchPixels = g.width + 2;  // padding that must stay untouched
    std::vector<std::uint32_t> frame(std::size_t(pitchPixels) * g.height, 0x5A5A5A5Au);
    // Swapped edges mean the same rectangle, not a mirrored picture: {4, 3, 1, 1} covers columns 1
    // to 3 and rows 1 to 2.
    const int left = std::min(g.rect.left, g.rect.right), right = std::max(g.rect.left, g.rect.right);
    const int top = std::min(g.rect.top, g.rect.bottom), bottom = std::max(g.rect.top, g.rect.bottom);
    const int rowLength = right - left;
    // The extra element keeps the buffer non-empty for the rectangle of zero width, so data()
    // still points at real storage.
    std::vector<std::uint32_t> sub(std::size_t(rowLength) * (bottom - top) + 1);
    for (std::size_t i = 0; i < sub.size(); ++i) sub[i] = Numbered(int(i));

    BlendSubpicture(reinterpret_cast<std::uint8_t*>(frame.data()), g.width, g.bottomUp ? -g.height : g.height,
                    pitchPixels * 4, g.rect, reinterpret_cast<const std::uint8_t*>(sub.data()), 100);

    for (int y = 0; y < g.height; ++y) {
      const int line = g.bottomUp ? g.height - 1 - y : y;
      for (int x = 0; x < pitchPixels; ++x) {
        const bool inside = x < g.width && x >= left && x < right && y >= top && y < bottom;
        // The subpicture index uses the unclipped row length. For {-2, 0, 3, 2} rows are 5 pixels
        // long, so frame pixel (0, 1) must show pixel 1 * 5 + 2 = 7; stepping by the 3 visible
        // columns would pick a wrong one.
        const std::uint32_t expected = inside ? Numbered((y - top) * rowLength + (x - left)) : 0x5A5A5A5Au;
        EXPECT_EQ(frame[std::size_t(line) * pitchPixels + x], expected) << g.what << " at " << x << "," << y;
      }
    }
  }
}

TEST(BlendSubpicture, RectanglesAtTheEndsOfTheRangeDrawNothingOutsideTheFrame) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // The rectangles are small, at most 8 pixels, but their edges sit at the limits of 32 bits,
  // where careless sums or differences of coordinates would overflow.
  const PixelRect rects[] = {
      {kMin, 0, kMin + 4, 2}, {0, kMin, 2, kMin + 3}, {kMax - 3, 0, kMax, 2}, {0, kMax - 1, 2, kMax}, {kMin, kMin, kMin, kMin},
  };
  for (const PixelRect& r : rects) {
    std::vector<std::uint32_t> frame(6 * 4, 0x5A5A5A5Au);
    const std::uint32_t sub[16] = {};
    BlendSubpicture(reinterpret_cast<std::uint8_t*>(frame.data()), 6, -4, 6 * 4, r,
                    reinterpret_cast<const std::uint8_t*>(sub), 100);
    EXPECT_EQ(frame, std::vector<std::uint32_t>(6 * 4, 0x5A5A5A5Au)) << r.left << "," << r.top;
  }
}

TEST(BlendSubpicture, TopRowOfABottomUpFrameIsTheLastInMemory) {
  std::vector<std::uint32_t> frame(3 * 2, 0);
  const std::uint32_t sub[] = {0xFF123456u};
  BlendSubpicture(reinterpret_cast<std::uint8_t*>(frame.data()), 2, -3, 8, {0, 0, 1, 1},
                  reinterpret_cast<const std::uint8_t*>(sub), 100);
  // The pitch of 8 bytes is 2 pixels, so the last of the three lines starts at index 4.
  EXPECT_EQ(frame[4], 0xFF123456u);
  EXPECT_EQ(frame[0], 0u);
}

// The vector kernels against the plain formula.
class BlendKernels : public testing::TestWithParam<BlendKernel> {
 protected:
  // A skip in SetUp keeps the test body from running, so a kernel is never called on a processor
  // that lacks it.
  void SetUp() override {
    if (!BlendKernelAvailable(GetParam())) GTEST_SKIP() << "kernel not available on this processor";
  }
  // Blends one row with the kernel and with the scalar reference; true if equal.
  void ExpectSameRow(const std::vector<std::uint32_t>& sub, const std::vector<std::uint32_t>& frame, int alpha,
                     const std::string& what) {
    // Blending overwrites the frame, so each kernel needs its own copy of the same starting
    // pixels.
    std::vector<std::uint32_t> expected = frame, actual = frame;
    const int n = int(sub.size());
    const auto* s = reinterpret_cast<const std::uint8_t*>(sub.data());
    BlendSubpictureWith(BlendKernel::kScalar, reinterpret_cast<std::uint8_t*>(expected.data()), n, -1, n * 4,
                        {0, 0, n, 1}, s, alpha);
    BlendSubpictureWith(GetParam(), reinterpret_cast<std::uint8_t*>(actual.data()), n, -1, n * 4, {0, 0, n, 1},
                        s, alpha);
    for (int i = 0; i < n; ++i) {
      // Compares all four bytes, the spare one included. The assertion leaves this helper at the
      // first mismatch, which avoids a flood of messages, but the calling test goes on to its next
      // row.
      ASSERT_EQ(actual[i], expected[i]) << what << ", alpha " << alpha << ", pixel " << i << " sub " << std::hex
                                        << sub[i] << " frame " << frame[i];
    }
  }
};

TEST_P(BlendKernels, EveryAlphaAndOpacityWithRandomColours) {
  std::mt19937 random(1);
  for (int alpha = 0; alpha <= 100; ++alpha) {
    std::vector<std::uint32_t> sub, frame;
    for (int repeat = 0; repeat < 16; ++repeat) {
      // Opacities run in order, so one row holds 16 rounds of 256, or 4096 pixels, and each
      // opacity meets 16 random colour pairs at every alpha.
      for (std::uint32_t op = 0; op < 256; ++op) {
        sub.push_back((op << 24) | (random() & 0xFFFFFF));
        frame.push_back(random());
      }
    }
    ExpectSameRow(sub, frame, alpha, "mixed opacities");
  }
}

TEST_P(BlendKernels, EveryColourPairAtBoundaryWeights) {
  // w = 1, just under and over 32768, just under 65536 and the copy at 65536.
  const int alphas[] = {1, 49, 50, 51, 99, 100};
  const std::uint32_t opacities[] = {1, 127, 128, 254, 255};
  for (int alpha : alphas) {
    for (std::uint32_t op : opacities) {
      std::vector<std::uint32_t> sub, frame;
      for (std::uint32_t s = 0; s < 256; ++s) {
        for (std::uint32_t d = 0; d < 256; ++d) {
          // The frame pixel below has s and d the other way round, so in each of the three colour
          // bytes the two loops produce all 65536 pairs of subpicture and frame values. The
          // frame's 0xA5 shows whether the spare byte is kept or copied over.
          sub.push_back((op << 24) | (s << 16) | (d << 8) | s);
          frame.push_back(0xA5000000u | (d << 16) | (s << 8) | d);
        }
      }
      ExpectSameRow(sub, frame, alpha, "colour pairs, opacity " + std::to_string(op));
    }
  }
}

TEST_P(BlendKernels, RunsLikeTextAndEveryRowLength) {
  // Runs of transparent, opaque and partial pixels hit the whole-group paths
  // and the groups that mix them; short rows hit the ends of the loops.
  std::mt19937 random(2);
  for (int length = 1; length <= 40; ++length) {
    // At 100 an opaque pixel is a copy; at 73 the same pixel has weight 47841 and must be blended.
    for (int alpha : {100, 73}) {
      std::vector<std::uint32_t> sub, frame;
      while (int(sub.size()) < length) {
        const int kind = random() % 3;
        const int run = 1 + random() % 9;
        for (int i = 0; i < run && int(sub.size()) < length; ++i) {
          // The third kind stays within 1 to 254, so it is never fully transparent or opaque.
          const std::uint32_t op = kind == 0 ? 0 : kind == 1 ? 255 : 1 + random() % 254;
          sub.push_back((op << 24) | (random() & 0xFFFFFF));
          frame.push_back(random());
        }
      }
      ExpectSameRow(sub, frame, alpha, "runs, length " + std::to_string(length));
    }
  }
}

TEST_P(BlendKernels, OnePartialPixelAmongTransparentAndOpaqueOnes) {
  // A group of four is told apart by its opacities alone: one pixel between the
  // ends, at any place and next to any others of 0 and 255, makes it a blend.
  std::mt19937 random(3);
  std::vector<std::uint32_t> sub, frame;
  for (const std::uint32_t partial : {1u, 127u, 128u, 254u}) {
    for (int place = 0; place < 4; ++place) {
      for (int ends = 0; ends < 16; ++ends) {
        for (int i = 0; i < 4; ++i) {
          // Bit i of ends picks 255 or 0 for the other places. With place 1 and ends 9 the group
          // is 255, partial, 0, 255. Exactly four pixels are added per group, so each group starts
          // at a multiple of four in the row.
          const std::uint32_t op = i == place ? partial : (ends >> i & 1) ? 255 : 0;
          sub.push_back((op << 24) | (random() & 0xFFFFFF));
          frame.push_back(random());
        }
      }
    }
  }
  // Alpha must be 100 here, or the pixels of opacity 255 would be partial blends too.
  ExpectSameRow(sub, frame, 100, "one partial pixel a group");
}

// kSse2 draws with either shape, whichever it timed faster.
INSTANTIATE_TEST_SUITE_P(Kernels, BlendKernels,
                         testing::Values(BlendKernel::kSse2, BlendKernel::kSse2ThreeWay, BlendKernel::kSse2TwoWay,
                                         BlendKernel::kAvx2),
                         [](const testing::TestParamInfo<BlendKernel>& info) {
                           // The returned text becomes part of the test's name, which must be
                           // unique and made of letters, digits or underscores. A kernel added to
                           // the list needs its own case, since the default already names kAvx2.
                           switch (info.param) {
                             case BlendKernel::kSse2: return std::string("Sse2");
                             case BlendKernel::kSse2ThreeWay: return std::string("Sse2ThreeWay");
                             case BlendKernel::kSse2TwoWay: return std::string("Sse2TwoWay");
                             default: return std::string("Avx2");
                           }
                         });

}  // namespace
