#include "render/SpanBlitter.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bw {

namespace {

// x / 255 rounded down, exact for every x up to 255 * 255.
inline uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

inline uint32_t pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return a << 24 | r << 16 | g << 8 | b;
}

// The levels each kind of draw ends up with. Straight pixels are tinted, faded and premultiplied
// per draw, with the same rounding the renderer's scaled blits use; a plain blend drawn one source
// pixel to one frame pixel keeps the renderer's quicker 8-bit shift, and a plain mirrored blend
// its rounded one, so a sprite's pixels do not depend on which path drew it.
struct Exact {
  uint32_t r, g, b, a;  // tint and fade
  bool tinted, faded;
  uint32_t tint(uint32_t s, uint32_t& sa, uint32_t& sr, uint32_t& sg, uint32_t& sb) const {
    sa = s >> 24, sr = s >> 16 & 255, sg = s >> 8 & 255, sb = s & 255;
    if (tinted) sr = sr * r / 255, sg = sg * g / 255, sb = sb * b / 255;
    if (faded) sa = sa * a / 255;
    return sa;
  }
  // Tinted, faded and premultiplied; false for a pixel that adds nothing.
  bool premultiplied(uint32_t s, uint32_t& sa, uint32_t& sr, uint32_t& sg, uint32_t& sb) const {
    if (tint(s, sa, sr, sg, sb) == 0) return false;
    if (sa < 255) sr = sr * sa / 255, sg = sg * sa / 255, sb = sb * sa / 255;
    return true;
  }
};

struct CopyOp : Exact {
  uint32_t operator()(uint32_t s, uint32_t) const {
    uint32_t sa, sr, sg, sb;
    tint(s, sa, sr, sg, sb);
    return pack(sa, sr, sg, sb);
  }
};

struct BlendOp : Exact {
  uint32_t operator()(uint32_t s, uint32_t d) const {
    uint32_t sa, sr, sg, sb;
    if (!premultiplied(s, sa, sr, sg, sb)) return d;
    const uint32_t keep = 255 - sa;
    return pack(sa + keep * (d >> 24) / 255, sr + keep * (d >> 16 & 255) / 255,
                sg + keep * (d >> 8 & 255) / 255, sb + keep * (d & 255) / 255);
  }
};

struct AddOp : Exact {
  uint32_t operator()(uint32_t s, uint32_t d) const {
    uint32_t sa, sr, sg, sb;
    if (!premultiplied(s, sa, sr, sg, sb)) return d;
    return pack(d >> 24, std::min(255u, sr + (d >> 16 & 255)), std::min(255u, sg + (d >> 8 & 255)),
                std::min(255u, sb + (d & 255)));
  }
};

// Plain blend, one source pixel to one frame pixel: both sides weighted, each shifted by 8.
struct ShiftBlendOp {
  uint32_t operator()(uint32_t s, uint32_t d) const {
    const uint32_t sa = s >> 24;
    if (sa == 0) return d;
    if (sa == 255) return s;
    const uint32_t keep = 255 - sa;
    const auto mix = [&](int shift, uint32_t source) {
      return ((source * sa) >> 8) + (((d >> shift & 255) * keep) >> 8);
    };
    return pack(mix(24, 255), mix(16, s >> 16 & 255), mix(8, s >> 8 & 255), mix(0, s & 255));
  }
};

// Plain blend of a mirrored picture: the difference weighted and shifted by 8, rounding down;
// opaque pixels are copied.
struct MirroredBlendOp {
  uint32_t operator()(uint32_t s, uint32_t d) const {
    const int sa = static_cast<int>(s >> 24);
    if (sa == 0) return d;
    if (sa == 255) return s;
    const auto mix = [&](int shift) {
      const int dc = static_cast<int>(d >> shift & 255);
      return static_cast<uint32_t>(dc + (((static_cast<int>(s >> shift & 255) - dc) * sa) >> 8));
    };
    const uint32_t da = d >> 24;
    return pack(static_cast<uint32_t>(sa) + ((da * (255 - static_cast<uint32_t>(sa))) >> 8),
                mix(16), mix(8), mix(0));
  }
};

// Every op blends whole rows of samples: the per-pixel ones one at a time, the two plain blends
// four pixels at a time in 16-bit lanes where the machine has SSE2 (the common case: nearly every
// sprite of a level is a plain blend).
// A picture without an alpha channel, faded and drawn one to one: the fade weights the
// difference, divided by 255 and cut toward zero; the alpha is the union of the two coverages.
struct SurfaceFadeOp {
  int fade;
  uint32_t operator()(uint32_t s, uint32_t d) const {
    const auto mix = [&](int shift) {
      const int dc = static_cast<int>(d >> shift & 255);
      return static_cast<uint32_t>(dc + (static_cast<int>(s >> shift & 255) - dc) * fade / 255);
    };
    const int da = static_cast<int>(d >> 24);
    return pack(static_cast<uint32_t>(fade + da - fade * da / 255), mix(16), mix(8), mix(0));
  }
};

template <class Op>
struct PixelByPixel {
  Op op;
  void row(uint32_t* dst, const uint32_t* samples, int n) const {
    for (int i = 0; i < n; ++i) dst[i] = op(samples[i], dst[i]);
  }
};

#if defined(__SSE2__)
// x / 255 rounded down in each 16-bit lane, exact for x up to 255 * 255.
inline __m128i div255Lanes(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)),
                        8);
}

// Two pixels widened to 16-bit lanes: each pixel's alpha in all four of its lanes.
inline __m128i alphaLanes(__m128i pixels) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, _MM_SHUFFLE(3, 3, 3, 3)),
                             _MM_SHUFFLE(3, 3, 3, 3));
}

// source * alpha and destination * (255 - alpha) for two pixels, each product put through
// `scale`; the source's alpha lane counts as 255, so the alpha comes out as the renderer's.
template <class Scale>
inline __m128i blendTwo(__m128i source, __m128i destination, Scale scale) {
  const __m128i alpha = alphaLanes(source);
  const __m128i full = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i weighted = scale(_mm_mullo_epi16(_mm_or_si128(source, full), alpha));
  const __m128i kept =
      scale(_mm_mullo_epi16(destination, _mm_sub_epi16(_mm_set1_epi16(255), alpha)));
  return _mm_add_epi16(weighted, kept);
}

template <class Scale>
inline __m128i blendFour(__m128i source, __m128i destination, Scale scale) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low =
      blendTwo(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(destination, zero), scale);
  const __m128i high =
      blendTwo(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(destination, zero), scale);
  return _mm_packus_epi16(low, high);
}
#endif

struct PlainBlendRow {
  void row(uint32_t* dst, const uint32_t* samples, int n) const {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + i));
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), blendFour(s, d, div255Lanes));
    }
#endif
    const BlendOp op{};
    for (; i < n; ++i) dst[i] = op(samples[i], dst[i]);
  }
};

struct ShiftBlendRow {
  void row(uint32_t* dst, const uint32_t* samples, int n) const {
    int i = 0;
#if defined(__SSE2__)
    const auto shift = [](__m128i x) { return _mm_srli_epi16(x, 8); };
    for (; i + 4 <= n; i += 4) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + i));
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
      // Clear pixels leave the frame as it is, opaque ones are copied.
      const __m128i alpha = _mm_srli_epi32(s, 24);
      const __m128i clear = _mm_cmpeq_epi32(alpha, _mm_setzero_si128());
      const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
      const __m128i blended = _mm_andnot_si128(_mm_or_si128(clear, opaque), blendFour(s, d, shift));
      const __m128i out =
          _mm_or_si128(blended, _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(opaque, s)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
#endif
    const ShiftBlendOp op{};
    for (; i < n; ++i) dst[i] = op(samples[i], dst[i]);
  }
};

// Frame levels kept by `keep` / 255, cut toward zero, plus a premultiplied colour.
struct FillRow {
  uint32_t keep;
  uint32_t colour;  // premultiplied, ARGB
  void row(uint32_t* dst, int n) const {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i keepLanes = _mm_set1_epi16(static_cast<int16_t>(keep));
    const __m128i colourLanes = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
    const auto kept = [&](__m128i lanes) {
      return _mm_add_epi16(div255Lanes(_mm_mullo_epi16(lanes, keepLanes)), colourLanes);
    };
    for (; i + 4 <= n; i += 4) {
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
      const __m128i out =
          _mm_packus_epi16(kept(_mm_unpacklo_epi8(d, zero)), kept(_mm_unpackhi_epi8(d, zero)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
#endif
    for (; i < n; ++i) {
      const uint32_t d = dst[i];
      dst[i] = pack(keep * (d >> 24) / 255 + (colour >> 24),
                    keep * (d >> 16 & 255) / 255 + (colour >> 16 & 255),
                    keep * (d >> 8 & 255) / 255 + (colour >> 8 & 255),
                    keep * (d & 255) / 255 + (colour & 255));
    }
  }
};

struct PlainCopyRow {
  void row(uint32_t* dst, const uint32_t* samples, int n) const {
    std::memcpy(dst, samples, static_cast<size_t>(n) * 4);
  }
};

}  // namespace

// Each drawn row's samples: the source row itself when it is drawn one to one, else gathered
// column by column.
template <class Row>
void SpanBlitter::blendRows(const PixelRows& frame, const SpanDraw& draw, int firstColumn,
                            int firstRow, int rows, int incY, const Row& op) {
  const int n = static_cast<int>(columns_.size());
  const bool contiguous = !draw.flipX && draw.sourceWidth == draw.width;
  samples_.resize(columns_.size());
  for (int j = firstRow; j < firstRow + rows; ++j) {
    const int sy =
        draw.sourceY +
        static_cast<int>((static_cast<uint32_t>(incY / 2) + static_cast<uint32_t>(j) * incY) >> 16);
    const uint32_t* src = draw.source + static_cast<size_t>(sy) * draw.sourcePitch;
    uint32_t* dst = frame.pixels + static_cast<size_t>(draw.y + j) * frame.pitch + firstColumn;
    const uint32_t* samples = src + columns_[0];
    if (!contiguous) {
      for (int i = 0; i < n; ++i)
        samples_[static_cast<size_t>(i)] = src[columns_[static_cast<size_t>(i)]];
      samples = samples_.data();
    }
    op.row(dst, samples, n);
  }
}

void SpanBlitter::fill(const PixelRows& frame, int x, int y, int width, int height, Color4B color) {
  const int x0 = std::max(0, x), x1 = std::min(frame.width, x + width);
  const int y0 = std::max(0, y), y1 = std::min(frame.height, y + height);
  if (x1 <= x0 || y1 <= y0) return;
  const uint32_t a = color.a;
  const FillRow op{255 - a, pack(a, color.r * a / 255, color.g * a / 255, color.b * a / 255)};
  for (int row = y0; row < y1; ++row) {
    op.row(frame.pixels + static_cast<size_t>(row) * frame.pitch + x0, x1 - x0);
  }
}

bool SpanBlitter::takes(const SpanDraw& draw) {
  if (!draw.source || draw.width <= 0 || draw.height <= 0 || draw.sourceWidth <= 0 ||
      draw.sourceHeight <= 0) {
    return false;
  }
  const Color4B& c = draw.color;
  const bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
  // Mirrored copies and mirrored tinted or faded blends take the renderer's rotation path, whose
  // levels are its own.
  return !draw.flipX || (plain && draw.blend != SpanBlend::Copy);
}

bool SpanBlitter::draw(const PixelRows& frame, const SpanDraw& draw) {
  if (!takes(draw)) return false;
  const int x0 = std::max(0, draw.x), x1 = std::min(frame.width, draw.x + draw.width);
  const int y0 = std::max(0, draw.y), y1 = std::min(frame.height, draw.y + draw.height);
  if (x1 <= x0 || y1 <= y0) return true;

  // Nearest samples from pixel centres, in 16.16 steps.
  const int incX = (draw.sourceWidth << 16) / draw.width;
  const int incY = (draw.sourceHeight << 16) / draw.height;
  columns_.resize(static_cast<size_t>(x1 - x0));
  for (int x = x0; x < x1; ++x) {
    const int i = draw.flipX ? draw.width - 1 - (x - draw.x) : x - draw.x;
    columns_[static_cast<size_t>(x - x0)] =
        draw.sourceX +
        static_cast<int>((static_cast<uint32_t>(incX / 2) + static_cast<uint32_t>(i) * incX) >> 16);
  }

  const Color4B& c = draw.color;
  const bool tinted = c.r != 255 || c.g != 255 || c.b != 255;
  const bool faded = c.a != 255;
  const Exact exact{c.r, c.g, c.b, c.a, tinted, faded};
  const int firstRow = y0 - draw.y, rows = y1 - y0;
  const auto run = [&](const auto& op) { blendRows(frame, draw, x0, firstRow, rows, incY, op); };
  const auto perPixel = [&](const auto& op) { run(PixelByPixel<std::decay_t<decltype(op)>>{op}); };
  switch (draw.blend) {
    case SpanBlend::Copy:
      if (tinted || faded) {
        perPixel(CopyOp{exact});
      } else {
        run(PlainCopyRow{});
      }
      return true;
    case SpanBlend::Additive:
      perPixel(AddOp{exact});
      return true;
    case SpanBlend::Alpha:
      break;
  }
  const bool scaled = draw.sourceWidth != draw.width || draw.sourceHeight != draw.height;
  const bool crossesEdge = draw.x < 0 || draw.y < 0 || draw.x + draw.width > frame.width ||
                           draw.y + draw.height > frame.height;
  if (faded && !tinted && !draw.alphaChannel && !draw.flipX && (!scaled || crossesEdge)) {
    if (c.a != 0) perPixel(SurfaceFadeOp{c.a});
    return true;
  }
  if (tinted || faded) {
    perPixel(BlendOp{exact});
    return true;
  }
  if (draw.flipX && scaled) {
    perPixel(MirroredBlendOp{});
  } else if (!scaled || crossesEdge || draw.flipX) {
    run(ShiftBlendRow{});
  } else {
    run(PlainBlendRow{});
  }
  return true;
}

}  // namespace bw
