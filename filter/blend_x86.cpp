// Vector forms of BlendPixel, bit-exact with it for weight scales up to 65536.
//
// Weight: w = op * a / 255 is split as op * (a / 255) + op * (a % 255) / 255,
// and for r = a % 255 < 255 and op < 256, op * r / 255 is the high half of
// op * (r * 257 + 1) (true for every such r and op). With a = 65536 ("Full") that
// is op * 257 below op 255, and op 255, the one weight of 65536, is the copy it
// stands for.
//
// Colour: (s*w + d*(65536-w)) >> 16 = d + floor((s-d)*w / 65536). The signed
// high multiply sees w >= 32768 as w - 65536, which is off by exactly (s-d);
// adding (s-d) back where w's top bit is set gives the exact value.
#include "filter/blend_rows.h"

#if defined(ORVANE_BLEND_X86)
#include <immintrin.h>

#include <cstdint>
#include <cstring>

namespace {

// The frame comes from memory, and the runs of transparent pixels that are never
// read leave the hardware prefetcher gaps: each row fetches the next row's line
// at the same place, one drawing of a row ahead of its use.
inline void FetchNextRow(const std::uint8_t* d, std::ptrdiff_t next) {
  _mm_prefetch(reinterpret_cast<const char*>(d) + next, _MM_HINT_T0);
}

struct Sse2Constants {
  explicit Sse2Constants(std::uint32_t weightScale)
      : q(_mm_set1_epi16(static_cast<short>(weightScale / 255))),
        r(_mm_set1_epi16(static_cast<short>(weightScale % 255 * 257 + 1))) {}
  const __m128i zero = _mm_setzero_si128();
  const __m128i opaque = _mm_set1_epi32(255);
  const __m128i q;
  const __m128i r;
};

// d + (s - d) * w / 65536 rounded down in each 16-bit lane, exact for weights
// up to 65535: the signed multiply sees a weight of 32768 or more as w - 65536,
// off by s - d, which negative (set there) adds back.
inline __m128i Lerp(__m128i s, __m128i d, __m128i w, __m128i negative) {
  const __m128i x = _mm_sub_epi16(s, d);
  return _mm_add_epi16(d, _mm_add_epi16(_mm_mulhi_epi16(x, w), _mm_and_si128(x, negative)));
}

// Four pixels; op holds their opacities, copy marks those that are copied whole.
// Full: weightScale is 65536, so w = op * 257 below 255 and op 255 is a copy.
template <bool Full>
inline __m128i Blend4(__m128i sp, __m128i dp, __m128i op, __m128i copy, const Sse2Constants& c) {
  __m128i w = _mm_mullo_epi16(op, c.q);  // one weight in each 32-bit lane
  if (!Full) w = _mm_add_epi16(w, _mm_mulhi_epu16(op, c.r));
  // Blue and red are the even bytes, green and the spare byte the odd ones: each
  // pixel's lane then holds its weights as they stand, the spare byte's 0 keeping
  // the frame's. One half is done before the other starts, which keeps the 32-bit
  // build's eight vector registers enough.
  const __m128i odd = _mm_slli_epi16(Lerp(_mm_srli_epi16(sp, 8), _mm_srli_epi16(dp, 8), w, _mm_srai_epi16(w, 15)), 8);
  const __m128i wEven = _mm_or_si128(w, _mm_slli_epi32(w, 16));
  // At full scale a weight is op * 257, 32768 or more exactly where the pixel's top bit is set.
  const __m128i negative = Full ? _mm_srai_epi32(sp, 31) : _mm_srai_epi16(wEven, 15);
  const __m128i mask = _mm_set1_epi16(0x00FF);
  const __m128i out = _mm_or_si128(Lerp(_mm_and_si128(sp, mask), _mm_and_si128(dp, mask), wEven, negative), odd);
  // A copied pixel's arithmetic gives s or s - 1 and keeps the frame's spare byte,
  // all at most s: the larger of that and s is s.
  return Full ? _mm_max_epu8(out, _mm_and_si128(copy, sp)) : out;
}

// Four pixels at d from four at s: a group of transparent ones is skipped, and
// ThreeWay, at full scale, a group of opaque ones is stored as it is; every other
// group pays for the arithmetic. Text's runs are short: larger groups would mix
// more often.
#if UINTPTR_MAX > 0xFFFFFFFFu
// The group is told apart on the general registers, two pixels' opacities to one,
// which leaves the vector units, kept busy by the arithmetic, to that.
constexpr std::uint64_t kOpacities = 0xFF000000FF000000u;

inline std::uint64_t Opacities(const std::uint8_t* s) {
  std::uint64_t pair;
  std::memcpy(&pair, s, 8);
  return pair & kOpacities;
}

template <bool Full, bool ThreeWay>
inline void Group4(std::uint8_t* d, const std::uint8_t* s, const Sse2Constants& c) {
  const std::uint64_t low = Opacities(s), high = Opacities(s + 8);
  if ((low | high) == 0) return;
  auto* dv = reinterpret_cast<__m128i*>(d);
  const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  if (Full && ThreeWay && (low & high) == kOpacities) {
    _mm_storeu_si128(dv, sp);
    return;
  }
  const __m128i op = _mm_srli_epi32(sp, 24);
  const __m128i copy = Full ? _mm_cmpeq_epi32(op, c.opaque) : c.zero;
  _mm_storeu_si128(dv, Blend4<Full>(sp, _mm_loadu_si128(dv), op, copy, c));
}
#else
// A 32-bit build has few general registers, but a transparent group still shows
// on one: its four pixels or'ed together from memory. The third way is a select
// of every group of only transparent and opaque pixels, told on the vector registers.
inline std::uint32_t Pixel(const std::uint8_t* s) {
  std::uint32_t pixel;
  std::memcpy(&pixel, s, 4);
  return pixel;
}

template <bool Full, bool ThreeWay>
inline void Group4(std::uint8_t* d, const std::uint8_t* s, const Sse2Constants& c) {
  if ((Pixel(s) | Pixel(s + 4) | Pixel(s + 8) | Pixel(s + 12)) <= 0x00FFFFFFu) return;
  auto* dv = reinterpret_cast<__m128i*>(d);
  const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  const __m128i op = _mm_srli_epi32(sp, 24);
  const __m128i copy = Full ? _mm_cmpeq_epi32(op, c.opaque) : c.zero;
  const __m128i dp = _mm_loadu_si128(dv);
  const __m128i transparent = _mm_cmpeq_epi32(op, c.zero);
  if (Full && ThreeWay && _mm_movemask_ps(_mm_castsi128_ps(_mm_or_si128(copy, transparent))) == 15) {
    _mm_storeu_si128(dv, _mm_or_si128(_mm_and_si128(copy, sp), _mm_andnot_si128(copy, dp)));
    return;
  }
  _mm_storeu_si128(dv, Blend4<Full>(sp, dp, op, copy, c));
}
#endif

// Sixteen pixels, one cache line of the frame, a step.
template <bool Full, bool ThreeWay>
inline void RowSse2(std::uint8_t* d, const std::uint8_t* s, int count, std::uint32_t weightScale,
                    std::ptrdiff_t next, const Sse2Constants& c) {
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    FetchNextRow(d + 4 * i, next);
    for (int g = i; g < i + 16; g += 4) Group4<Full, ThreeWay>(d + 4 * g, s + 4 * g, c);
  }
  for (; i + 4 <= count; i += 4) Group4<Full, ThreeWay>(d + 4 * i, s + 4 * i, c);
  BlendRowScalar(d + 4 * i, s + 4 * i, count - i, weightScale);
}

template <bool Full, bool ThreeWay>
void RowsSse2(std::uint8_t* d, std::ptrdiff_t dStep, const std::uint8_t* s, std::ptrdiff_t sStep, int count,
              int rows, std::uint32_t weightScale) {
  const Sse2Constants c(weightScale);
  for (int y = 0; y < rows; ++y, d += dStep, s += sStep)
    RowSse2<Full, ThreeWay>(d, s, count, weightScale, y + 1 < rows ? dStep : 0, c);
}

struct Avx2Constants {
  __attribute__((target("avx2"))) explicit Avx2Constants(std::uint32_t weightScale)
      : zero(_mm256_setzero_si256()),
        opaque(_mm256_set1_epi32(255)),
        q(_mm256_set1_epi16(static_cast<short>(weightScale / 255))),
        r(_mm256_set1_epi16(static_cast<short>(weightScale % 255 * 257 + 1))) {}
  const __m256i zero, opaque, q, r;
};

template <bool Full>
__attribute__((target("avx2"))) inline void RowAvx2(std::uint8_t* d, const std::uint8_t* s, int count,
                                                    std::uint32_t weightScale, std::ptrdiff_t next,
                                                    const Avx2Constants& k, const Sse2Constants& c) {
  const __m256i zero = k.zero, q = k.q, r = k.r, opaque = k.opaque;
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    if (i % 16 == 0) FetchNextRow(d + 4 * i, next);
    const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 4 * i));
    const __m256i op = _mm256_srli_epi32(sp, 24);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(op, zero)) == -1) continue;
    const __m256i copy = Full ? _mm256_cmpeq_epi32(op, opaque) : zero;
    if (Full && _mm256_movemask_epi8(copy) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + 4 * i), sp);
      continue;
    }
    const __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + 4 * i));

    __m256i w = _mm256_mullo_epi16(op, q);
    if (!Full) w = _mm256_add_epi16(w, _mm256_mulhi_epu16(op, r));
    const __m256i ww = _mm256_or_si256(w, _mm256_slli_epi32(w, 16));
    const __m256i wlo = _mm256_unpacklo_epi32(ww, w);
    const __m256i whi = _mm256_unpackhi_epi32(ww, w);

    const __m256i dlo = _mm256_unpacklo_epi8(dp, zero);
    const __m256i dhi = _mm256_unpackhi_epi8(dp, zero);
    const __m256i difflo = _mm256_sub_epi16(_mm256_unpacklo_epi8(sp, zero), dlo);
    const __m256i diffhi = _mm256_sub_epi16(_mm256_unpackhi_epi8(sp, zero), dhi);
    const __m256i lo = _mm256_add_epi16(
        dlo, _mm256_add_epi16(_mm256_mulhi_epi16(difflo, wlo),
                              _mm256_and_si256(difflo, _mm256_srai_epi16(wlo, 15))));
    const __m256i hi = _mm256_add_epi16(
        dhi, _mm256_add_epi16(_mm256_mulhi_epi16(diffhi, whi),
                              _mm256_and_si256(diffhi, _mm256_srai_epi16(whi, 15))));
    __m256i out = _mm256_packus_epi16(lo, hi);
    if (Full) out = _mm256_or_si256(_mm256_and_si256(copy, sp), _mm256_andnot_si256(copy, out));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + 4 * i), out);
  }
  RowSse2<Full, true>(d + 4 * i, s + 4 * i, count - i, weightScale, next, c);
}

template <bool Full>
__attribute__((target("avx2"))) void RowsAvx2(std::uint8_t* d, std::ptrdiff_t dStep, const std::uint8_t* s,
                                              std::ptrdiff_t sStep, int count, int rows, std::uint32_t weightScale) {
  const Avx2Constants k(weightScale);
  const Sse2Constants c(weightScale);
  for (int y = 0; y < rows; ++y, d += dStep, s += sStep)
    RowAvx2<Full>(d, s, count, weightScale, y + 1 < rows ? dStep : 0, k, c);
}

}  // namespace

void BlendRowsSse2ThreeWay(std::uint8_t* d, std::ptrdiff_t dStep, const std::uint8_t* s, std::ptrdiff_t sStep,
                           int count, int rows, std::uint32_t weightScale) {
  (weightScale == 65536 ? RowsSse2<true, true> : RowsSse2<false, true>)(d, dStep, s, sStep, count, rows,
                                                                         weightScale);
}

void BlendRowsSse2TwoWay(std::uint8_t* d, std::ptrdiff_t dStep, const std::uint8_t* s, std::ptrdiff_t sStep,
                         int count, int rows, std::uint32_t weightScale) {
  // Below full scale the two shapes are one.
  (weightScale == 65536 ? RowsSse2<true, false> : RowsSse2<false, true>)(d, dStep, s, sStep, count, rows,
                                                                          weightScale);
}

void BlendRowsAvx2(std::uint8_t* d, std::ptrdiff_t dStep, const std::uint8_t* s, std::ptrdiff_t sStep, int count,
                   int rows, std::uint32_t weightScale) {
  (weightScale == 65536 ? RowsAvx2<true> : RowsAvx2<false>)(d, dStep, s, sStep, count, rows, weightScale);
}

#endif
