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

// Four pixels; op holds their opacities, copy marks those that are copied whole.
// Full: weightScale is 65536, so w = op * 257 below 255 and op 255 is a copy.
template <bool Full>
inline __m128i Blend4(__m128i sp, __m128i dp, __m128i op, __m128i copy, const Sse2Constants& c) {
  __m128i w = _mm_mullo_epi16(op, c.q);  // one weight in each 32-bit lane
  if (!Full) w = _mm_add_epi16(w, _mm_mulhi_epu16(op, c.r));
  // w's upper halves are 0: that weight for the spare byte keeps the frame's.
  const __m128i ww = _mm_or_si128(w, _mm_slli_epi32(w, 16));
  const __m128i wlo = _mm_unpacklo_epi32(ww, w);
  const __m128i whi = _mm_unpackhi_epi32(ww, w);

  const __m128i dlo = _mm_unpacklo_epi8(dp, c.zero);
  const __m128i dhi = _mm_unpackhi_epi8(dp, c.zero);
  const __m128i difflo = _mm_sub_epi16(_mm_unpacklo_epi8(sp, c.zero), dlo);
  const __m128i diffhi = _mm_sub_epi16(_mm_unpackhi_epi8(sp, c.zero), dhi);
  const __m128i lo = _mm_add_epi16(
      dlo, _mm_add_epi16(_mm_mulhi_epi16(difflo, wlo), _mm_and_si128(difflo, _mm_srai_epi16(wlo, 15))));
  const __m128i hi = _mm_add_epi16(
      dhi, _mm_add_epi16(_mm_mulhi_epi16(diffhi, whi), _mm_and_si128(diffhi, _mm_srai_epi16(whi, 15))));
  __m128i out = _mm_packus_epi16(lo, hi);
  if (Full) out = _mm_or_si128(_mm_and_si128(copy, sp), _mm_andnot_si128(copy, out));
  return out;
}

// Four pixels at d from four at s: transparent ones are skipped, and with Select,
// at full scale, a group of only transparent and opaque pixels is a select; only
// a group with pixels in between pays for the arithmetic. Text's runs are short:
// larger groups would mix more often.
template <bool Full, bool Select>
inline void Group4(std::uint8_t* d, const std::uint8_t* s, const Sse2Constants& c) {
  auto* dv = reinterpret_cast<__m128i*>(d);
  const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  const __m128i op = _mm_srli_epi32(sp, 24);
  const int transparent = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(op, c.zero)));
  if (transparent == 15) return;
  const __m128i copy = Full ? _mm_cmpeq_epi32(op, c.opaque) : c.zero;
  const __m128i dp = _mm_loadu_si128(dv);
  if (Full && Select && (transparent | _mm_movemask_ps(_mm_castsi128_ps(copy))) == 15) {
    _mm_storeu_si128(dv, _mm_or_si128(_mm_and_si128(copy, sp), _mm_andnot_si128(copy, dp)));
    return;
  }
  _mm_storeu_si128(dv, Blend4<Full>(sp, dp, op, copy, c));
}

// Sixteen pixels, one cache line of the frame, a step.
template <bool Full, bool Select>
void RowSse2(std::uint8_t* d, const std::uint8_t* s, int count, std::uint32_t weightScale, std::ptrdiff_t next) {
  const Sse2Constants c(weightScale);
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    FetchNextRow(d + 4 * i, next);
    for (int g = i; g < i + 16; g += 4) Group4<Full, Select>(d + 4 * g, s + 4 * g, c);
  }
  for (; i + 4 <= count; i += 4) Group4<Full, Select>(d + 4 * i, s + 4 * i, c);
  BlendRowScalar(d + 4 * i, s + 4 * i, count - i, weightScale);
}

template <bool Full>
__attribute__((target("avx2"))) void RowAvx2(std::uint8_t* d, const std::uint8_t* s, int count,
                                             std::uint32_t weightScale, std::ptrdiff_t next) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i q = _mm256_set1_epi16(static_cast<short>(weightScale / 255));
  const __m256i r = _mm256_set1_epi16(static_cast<short>(weightScale % 255 * 257 + 1));
  const __m256i opaque = _mm256_set1_epi32(255);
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
  RowSse2<Full, true>(d + 4 * i, s + 4 * i, count - i, weightScale, next);
}

}  // namespace

void BlendRowSse2ThreeWay(std::uint8_t* d, const std::uint8_t* s, int count, std::uint32_t weightScale,
                          std::ptrdiff_t next) {
  (weightScale == 65536 ? RowSse2<true, true> : RowSse2<false, true>)(d, s, count, weightScale, next);
}

void BlendRowSse2TwoWay(std::uint8_t* d, const std::uint8_t* s, int count, std::uint32_t weightScale,
                        std::ptrdiff_t next) {
  // Below full scale the two shapes are one.
  (weightScale == 65536 ? RowSse2<true, false> : RowSse2<false, true>)(d, s, count, weightScale, next);
}

void BlendRowAvx2(std::uint8_t* d, const std::uint8_t* s, int count, std::uint32_t weightScale, std::ptrdiff_t next) {
  (weightScale == 65536 ? RowAvx2<true> : RowAvx2<false>)(d, s, count, weightScale, next);
}

#endif
