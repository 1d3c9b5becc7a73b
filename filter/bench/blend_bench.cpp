// The subpicture blend on frames of two sizes, in cache and from memory,
// against the scalar formula, pixman's OVER and a plain copy of the rectangle.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "filter/blend.h"

namespace {

struct Size {
  int frameWidth, frameHeight, subWidth, subHeight;
};
constexpr Size kSizes[] = {{720, 576, 600, 96}, {1920, 1080, 1600, 200}};
constexpr std::size_t kFromMemoryBytes = std::size_t(128) << 20;  // of rectangles, well over the caches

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

// Frames whose subtitle band only is ever touched, so that many of them fit
// in memory while their bands together exceed the caches.
struct Frames {
  Size size;
  int pitch;
  int count;
  std::unique_ptr<std::uint8_t[]> memory;
  std::vector<pixman_image_t*> images;

  Frames(Size s, bool fromMemory) : size(s), pitch(s.frameWidth * 4) {
    const std::size_t band = std::size_t(s.subWidth) * s.subHeight * 4;
    count = fromMemory ? int(kFromMemoryBytes / band) + 1 : 1;
    memory.reset(new std::uint8_t[frameBytes() * count]);
    for (int f = 0; f < count; ++f) {
      for (int y = top(); y < top() + s.subHeight; ++y) std::memset(row(f, y), 0x40 + f % 64, std::size_t(pitch));
      images.push_back(pixman_image_create_bits(PIXMAN_x8r8g8b8, s.frameWidth, s.frameHeight,
                                                reinterpret_cast<std::uint32_t*>(frame(f)), pitch));
    }
  }
  ~Frames() {
    for (pixman_image_t* image : images) pixman_image_unref(image);
  }
  std::size_t frameBytes() const { return std::size_t(pitch) * size.frameHeight; }
  std::uint8_t* frame(int f) { return memory.get() + frameBytes() * f; }
  std::uint8_t* row(int f, int y) { return frame(f) + std::size_t(y) * pitch; }
  int left() const { return (size.frameWidth - size.subWidth) / 2; }
  int top() const { return size.frameHeight - size.subHeight - 16; }
};

enum class Method { kOurs, kSse2, kAvx2, kScalar, kPixmanOver, kCopy };

void Blend(benchmark::State& state, Method method, int sizeIndex, bool fromMemory, int alpha) {
  const Size size = kSizes[sizeIndex];
  if (method == Method::kAvx2 && !BlendKernelAvailable(BlendKernel::kAvx2)) {
    state.SkipWithError("no AVX2");
    return;
  }
  const std::vector<std::uint32_t> sub = TextLikeSubpicture(size.subWidth, size.subHeight);
  const std::vector<std::uint32_t> premultiplied = Premultiplied(sub);
  pixman_image_t* source = pixman_image_create_bits(PIXMAN_a8r8g8b8, size.subWidth, size.subHeight,
                                                    const_cast<std::uint32_t*>(premultiplied.data()),
                                                    size.subWidth * 4);
  Frames frames(size, fromMemory);
  const PixelRect rect{frames.left(), frames.top(), frames.left() + size.subWidth, frames.top() + size.subHeight};
  const auto* s = reinterpret_cast<const std::uint8_t*>(sub.data());
  int f = 0;
  for (auto _ : state) {
    std::uint8_t* frame = frames.frame(f);
    switch (method) {
      case Method::kOurs:
        BlendSubpicture(frame, size.frameWidth, size.frameHeight, frames.pitch, rect, s, alpha);
        break;
      case Method::kSse2:
        BlendSubpictureWith(BlendKernel::kSse2, frame, size.frameWidth, size.frameHeight, frames.pitch, rect, s,
                            alpha);
        break;
      case Method::kAvx2:
        BlendSubpictureWith(BlendKernel::kAvx2, frame, size.frameWidth, size.frameHeight, frames.pitch, rect, s,
                            alpha);
        break;
      case Method::kScalar:
        BlendSubpictureWith(BlendKernel::kScalar, frame, size.frameWidth, size.frameHeight, frames.pitch, rect, s,
                            alpha);
        break;
      case Method::kPixmanOver:
        pixman_image_composite32(PIXMAN_OP_OVER, source, nullptr, frames.images[f], 0, 0, 0, 0, rect.left,
                                 rect.top, size.subWidth, size.subHeight);
        break;
      case Method::kCopy:
        for (int y = 0; y < size.subHeight; ++y)
          std::memcpy(frames.row(f, rect.top + y) + rect.left * 4, s + std::size_t(y) * size.subWidth * 4,
                      std::size_t(size.subWidth) * 4);
        break;
    }
    benchmark::ClobberMemory();
    f = (f + 1) % frames.count;
  }
  pixman_image_unref(source);
  const double pixels = double(size.subWidth) * size.subHeight;
  state.counters["ns/pixel"] =
      benchmark::Counter(pixels * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Register() {
  const struct { const char* name; Method method; } methods[] = {
      {"ours", Method::kOurs},     {"sse2", Method::kSse2},           {"avx2", Method::kAvx2},
      {"scalar", Method::kScalar}, {"pixman_over", Method::kPixmanOver}, {"copy", Method::kCopy},
  };
  const char* sizeNames[] = {"600x96_on_720x576", "1600x200_on_1920x1080"};
  for (int sizeIndex = 0; sizeIndex < 2; ++sizeIndex) {
    for (bool fromMemory : {false, true}) {
      for (const auto& m : methods) {
        for (int alpha : {100, 60}) {
          if (alpha != 100 && (m.method == Method::kPixmanOver || m.method == Method::kCopy)) continue;
          std::string name = std::string(m.name) + "/" + sizeNames[sizeIndex] + (fromMemory ? "/memory" : "/cache");
          if (alpha != 100) name += "/alpha" + std::to_string(alpha);
          benchmark::RegisterBenchmark(name.c_str(), Blend, m.method, sizeIndex, fromMemory, alpha)
              ->Unit(benchmark::kMicrosecond);
        }
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  Register();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
