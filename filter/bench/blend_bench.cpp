// The subtitle blend against pixman's OVER, paired: every round times a method and
// its baseline one after the other on the same frames (in turn which goes first),
// so that both see the same machine; the figure is the ratio of each round's two
// times, its median and its spread over the rounds. Methods: our dispatch, the
// SSE2 kernel as it draws (with the shape it times faster) and each of its two
// shapes alone, the AVX2 and scalar kernels, a plain copy of the rectangle. At
// 100 % opacity the baseline is pixman's OVER, at a fade's 60 % OVER through a
// solid mask.
//
// "in cache": one frame again and again, subpicture and frame band together well
// inside a 1 MB L2 (a 1080p line of text: 1600x48). "memory": many frames whose
// bands together exceed the caches.
#include <pixman.h>
#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "filter/blend.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Case {
  const char* name;
  int frameWidth, frameHeight, subWidth, subHeight;
  bool fromMemory;
  int framesARound;  // per timing, enough for a millisecond or two
};
constexpr Case kCases[] = {
    {"600x96 on 720x576, in cache", 720, 576, 600, 96, false, 100},
    {"600x96 on 720x576, memory", 720, 576, 600, 96, true, 40},
    {"1600x48 on 1920x1080, in cache", 1920, 1080, 1600, 48, false, 100},
    {"1600x200 on 1920x1080, memory", 1920, 1080, 1600, 200, true, 10},
};
constexpr std::size_t kFromMemoryBytes = std::size_t(128) << 20;  // of bands, well over the caches
constexpr int kRounds = 41;

// Text-like runs: about 60% transparent, 25% opaque and 15% partial pixels.
std::vector<std::uint32_t> TextLikeSubpicture(int width, int height) {
  std::mt19937 random(7);
  std::discrete_distribution<int> kind({0.6 / 12, 0.25 / 5, 0.15 / 2});  // share / mean run
  const int meanRun[] = {12, 5, 2};
  std::vector<std::uint32_t> pixels;
  pixels.reserve(std::size_t(width) * height);
  while (pixels.size() < std::size_t(width) * height) {
    const int k = kind(random);
    const int run = 1 + int(random() % (2 * meanRun[k] - 1));
    for (int i = 0; i < run && pixels.size() < std::size_t(width) * height; ++i) {
      const std::uint32_t op = k == 0 ? 0 : k == 1 ? 255 : 1 + random() % 254;
      pixels.push_back((op << 24) | (random() & 0xFFFFFF));
    }
  }
  return pixels;
}

std::vector<std::uint32_t> Premultiplied(const std::vector<std::uint32_t>& pixels) {
  std::vector<std::uint32_t> out(pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const std::uint32_t a = pixels[i] >> 24;
    std::uint32_t p = a << 24;
    for (int shift = 0; shift < 24; shift += 8) p |= (((pixels[i] >> shift) & 0xFF) * a / 255) << shift;
    out[i] = p;
  }
  return out;
}

// Frames whose subtitle band only is ever touched, so that many of them fit in
// memory while their bands together exceed the caches: each frame starts a band
// after the one before, its untouched rows lying over the others' bands (which
// also keeps the 32-bit build's address space enough).
class Frames {
 public:
  explicit Frames(const Case& c) : c_(c), pitch_(c.frameWidth * 4) {
    const std::size_t band = std::size_t(c.subWidth) * c.subHeight * 4;
    count_ = c.fromMemory ? int(kFromMemoryBytes / band) + 1 : 1;
    // Ordinary pages, as the host's frames have: huge pages gathered in the background
    // would stall whichever method runs while that happens.
    const std::size_t frameBytes = std::size_t(pitch_) * c.frameHeight;
    const std::size_t bytes = (frameStep() * (count_ - 1) + frameBytes + 4095) / 4096 * 4096;
    storage_.reset(new std::uint8_t[bytes + 4096]);
    memory_ = storage_.get() + (4096 - reinterpret_cast<std::uintptr_t>(storage_.get()) % 4096);
#if defined(__linux__)
    madvise(memory_, bytes, MADV_NOHUGEPAGE);
#endif
    for (int f = 0; f < count_; ++f) {
      for (int y = top(); y < top() + c.subHeight; ++y) std::memset(row(f, y), 0x40 + f % 64, std::size_t(pitch_));
      images_.push_back(pixman_image_create_bits(PIXMAN_x8r8g8b8, c.frameWidth, c.frameHeight,
                                                 reinterpret_cast<std::uint32_t*>(frame(f)), pitch_));
    }
  }
  ~Frames() {
    for (pixman_image_t* image : images_) pixman_image_unref(image);
  }
  int pitch() const { return pitch_; }
  int count() const { return count_; }
  std::uint8_t* frame(int f) { return memory_ + frameStep() * f; }
  pixman_image_t* image(int f) { return images_[std::size_t(f)]; }
  std::uint8_t* row(int f, int y) { return frame(f) + std::size_t(y) * pitch_; }
  PixelRect rect() const {
    const int left = (c_.frameWidth - c_.subWidth) / 2;
    return {left, top(), left + c_.subWidth, top() + c_.subHeight};
  }

 private:
  std::size_t frameStep() const { return std::size_t(pitch_) * c_.subHeight; }
  int top() const { return c_.frameHeight - c_.subHeight - 16; }
  const Case& c_;
  int pitch_;
  int count_;
  std::unique_ptr<std::uint8_t[]> storage_;
  std::uint8_t* memory_;  // page-aligned inside storage_
  std::vector<pixman_image_t*> images_;
};

using Draw = std::function<void(int frame)>;

// Seconds for the case's frames a round, starting at frame *next; in cache, after one
// untimed frame so that what the other method left in the caches does not count.
double Time(const Draw& draw, const Case& c, int frames, int* next) {
  if (!c.fromMemory) draw(0);
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < c.framesARound; ++i) {
    draw(*next);
    *next = (*next + 1) % frames;
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void Pair(const Case& c, Frames& frames, const char* name, const Draw& method, const Draw& baseline) {
  std::vector<double> ratios, methodNs, baselineNs;
  int next = 0;
  const double pixels = double(c.subWidth) * c.subHeight * c.framesARound;
  for (int round = 0; round < kRounds; ++round) {
    double m, b;
    if (round % 2 == 0) {
      m = Time(method, c, frames.count(), &next);
      b = Time(baseline, c, frames.count(), &next);
    } else {
      b = Time(baseline, c, frames.count(), &next);
      m = Time(method, c, frames.count(), &next);
    }
    ratios.push_back(m / b);
    methodNs.push_back(m * 1e9 / pixels);
    baselineNs.push_back(b * 1e9 / pixels);
  }
  std::sort(ratios.begin(), ratios.end());
  std::printf("  %-10s %6.3f ns/px  %6.3f ns/px   %5.3f  [%5.3f - %5.3f]  (middle half %5.3f - %5.3f)\n", name,
              Median(methodNs), Median(baselineNs), ratios[ratios.size() / 2], ratios.front(), ratios.back(),
              ratios[ratios.size() / 4], ratios[ratios.size() * 3 / 4]);
}

void Run(const Case& c) {
  const std::vector<std::uint32_t> sub = TextLikeSubpicture(c.subWidth, c.subHeight);
  const std::vector<std::uint32_t> premultiplied = Premultiplied(sub);
  pixman_image_t* source = pixman_image_create_bits(PIXMAN_a8r8g8b8, c.subWidth, c.subHeight,
                                                    const_cast<std::uint32_t*>(premultiplied.data()),
                                                    c.subWidth * 4);
  Frames frames(c);
  const PixelRect r = frames.rect();
  const auto* s = reinterpret_cast<const std::uint8_t*>(sub.data());

  for (const int alpha : {100, 60}) {
    const pixman_color_t fade = {0, 0, 0, static_cast<std::uint16_t>(alpha * 0xFFFF / 100)};
    pixman_image_t* mask = alpha == 100 ? nullptr : pixman_image_create_solid_fill(&fade);
    const Draw pixman = [&](int f) {
      pixman_image_composite32(PIXMAN_OP_OVER, source, mask, frames.image(f), 0, 0, 0, 0, r.left, r.top,
                               c.subWidth, c.subHeight);
    };
    auto kernel = [&](BlendKernel k) {
      return [&, k](int f) {
        BlendSubpictureWith(k, frames.frame(f), c.frameWidth, -c.frameHeight, frames.pitch(), r, s, alpha);
      };
    };
    std::printf("%s, opacity %d %%: method, its ns/pixel, pixman OVER%s, ratio median [lowest - highest]\n", c.name,
                alpha, alpha == 100 ? "" : " with a solid mask");

    const Draw ours = [&](int f) {
      BlendSubpicture(frames.frame(f), c.frameWidth, -c.frameHeight, frames.pitch(), r, s, alpha);
    };
    // Every frame drawn by both first: otherwise the first pair after the frames were
    // made runs slow for tens of rounds.
    for (int f = 0; f < 2 * frames.count(); ++f) {
      pixman(f % frames.count());
      ours(f % frames.count());
    }
    Pair(c, frames, "ours", ours, pixman);
    Pair(c, frames, "sse2", kernel(BlendKernel::kSse2), pixman);
    if (alpha == 100) {  // the shapes differ only here
      Pair(c, frames, "sse2 3-way", kernel(BlendKernel::kSse2ThreeWay), pixman);
      Pair(c, frames, "sse2 2-way", kernel(BlendKernel::kSse2TwoWay), pixman);
    }
    if (BlendKernelAvailable(BlendKernel::kAvx2)) Pair(c, frames, "avx2", kernel(BlendKernel::kAvx2), pixman);
    Pair(c, frames, "scalar", kernel(BlendKernel::kScalar), pixman);
    if (alpha == 100) {
      Pair(c, frames, "copy", [&](int f) {
        for (int y = 0; y < c.subHeight; ++y)
          std::memcpy(frames.row(f, r.top + y) + r.left * 4, s + std::size_t(y) * c.subWidth * 4,
                      std::size_t(c.subWidth) * 4);
      }, pixman);
    }
    if (mask) pixman_image_unref(mask);
  }
  pixman_image_unref(source);
}

}  // namespace

int main() {
  std::printf("%d rounds a pair; ratio = method time / pixman time in the same round\n", kRounds);
  for (const Case& c : kCases) Run(c);
}
