/*
 * Maps pixels to palette entries block by block: map_pixels has search_palette fill a block of
 * indexes, then looks up each entry's attribute and shade. The search runs through one function,
 * chosen on first use by build and processor. All routes must agree on every index, ties included,
 * or the same image would map differently on different machines.
 */
#include "sprite/palette_search.h"

#include "sprite/palette.h"

#if defined(__SSE2__)
#include <emmintrin.h>

// The vector operations for SSE2's sixteen bytes, which every x86-64 has.
namespace {

template <typename V>
V splat(int v);
template <>
__m128i splat<__m128i>(int v) {
  return _mm_set1_epi8(static_cast<char>(v));
}
template <typename V>
V load(const unsigned char* p);
template <>
__m128i load<__m128i>(const unsigned char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
void store(unsigned char* p, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}
// Stops at 0 instead of wrapping: 10 - 20 gives 0, so of a - b and b - a at least one is 0 and the
// larger is the absolute difference.
__m128i subs(__m128i a, __m128i b) { return _mm_subs_epu8(a, b); }
__m128i adds(__m128i a, __m128i b) { return _mm_adds_epu8(a, b); }
__m128i min_bytes(__m128i a, __m128i b) { return _mm_min_epu8(a, b); }
__m128i max_bytes(__m128i a, __m128i b) { return _mm_max_epu8(a, b); }
__m128i and_bits(__m128i a, __m128i b) { return _mm_and_si128(a, b); }
__m128i and_not_bits(__m128i a, __m128i b) { return _mm_andnot_si128(a, b); }
__m128i or_bits(__m128i a, __m128i b) { return _mm_or_si128(a, b); }
__m128i equal(__m128i a, __m128i b) { return _mm_cmpeq_epi8(a, b); }
__m128i add(__m128i a, __m128i b) { return _mm_add_epi8(a, b); }
// SSE2 has no byte shift, so bits cross within each byte pair: 0x0100 shifted by 1 leaves 0x80 in
// the low byte. Callers must mask such bits off where they matter.
template <int N>
__m128i shift_right(__m128i v) {
  return _mm_srli_epi16(v, N);
}

}  // namespace
#endif

#include "sprite/palette_search_simd.h"

namespace {

int absolute(int v) { return v < 0 ? -v : v; }
int at_least(int v, int low) { return v < low ? low : v; }
int at_most(int v, int high) { return v > high ? high : v; }

// Only a strictly smaller distance replaces the best, so the lowest index wins a tie as long as
// candidates come in ascending order.
void consider(int distance, int index, int* best, int* best_index) {
  if (distance < *best) {
    *best = distance;
    *best_index = index;
  }
}

template <int... I>
void consider_fixed(int r, int g, int b, int* best, int* best_index,
                    std::integer_sequence<int, I...>) {
  (consider(absolute(r - red_of(I)) + absolute(g - green_of(I)) +
                absolute(b - blue_of(I)),
            I, best, best_index),
   ...);
}

// One pixel at a time, the way palette_search_simd.h describes.
int search_one(int r, int g, int b) {
  // The nearest level of each channel over the whole grid.
  const int lr = at_most((r + 15) & ~31, 0xE0);
  // Adding 15, not 16, sends a midpoint to the lower level and so the lower index: 16 becomes 0,
  // 17 becomes 32. The cap catches 255, which would round to 256.
  const int lg = at_most((g + 15) & ~31, 0xE0);
  const int lb = at_most((b + 31) & ~63, 0xC0);
  const int dr = absolute(r - lr);
  const int dg = absolute(g - lg);

  // The distance to black, held as entry 0, is the one to beat.
  int best = r + g + b;
  int best_index = 0;
  consider_fixed(r, g, b, &best, &best_index, LowFixed{});
  // Clamping the nearest level into a run's range gives the nearest level within that run; this
  // one starts at red 0x40, index 10.
  const int lr10 = at_least(lr, 0x40);
  consider(absolute(r - lr10) + absolute(g - 0x20) + b, 8 + lr10 / 32, &best,
           &best_index);
  const int lg16 = at_least(lg, 0x40);
  consider(dr + absolute(g - lg16) + b, lr / 32 + lg16 / 4, &best, &best_index);
  const int lb64 = at_most(at_least(lb, 0x40), 0x80);
  consider(dr + dg + absolute(b - lb64), lr / 32 + lg / 4 + lb64, &best,
           &best_index);
  // For (100, 60, 200) the levels are 96, 64 and 192, so the distance is 4 + 4 + 8 = 16 at index
  // 192 + 3 + 16 = 211.
  const int lg192 = at_most(lg, 0xA0);
  consider(dr + absolute(g - lg192) + absolute(b - 0xC0),
           192 + lr / 32 + lg192 / 4, &best, &best_index);
  const int lr240 = at_most(lr, 0xA0);
  consider(absolute(r - lr240) + absolute(g - 0xC0) + absolute(b - 0xC0),
           240 + lr240 / 32, &best, &best_index);
  consider_fixed(r, g, b, &best, &best_index, HighFixed{});
  return best_index;
}

}  // namespace

void search_palette_portable(const unsigned char* red,
                             const unsigned char* green,
                             const unsigned char* blue, size_t count,
                             unsigned char* index) {
  for (size_t i = 0; i < count; ++i) {
    index[i] =
        static_cast<unsigned char>(search_one(red[i], green[i], blue[i]));
  }
}

#if defined(__SSE2__)
void search_palette_sse2(const unsigned char* red, const unsigned char* green,
                         const unsigned char* blue, size_t count,
                         unsigned char* index) {
  search_blocks<__m128i>(red, green, blue, count, index);
}
#endif

namespace {

using Search = void (*)(const unsigned char*, const unsigned char*,
                        const unsigned char*, size_t, unsigned char*);

Search fastest_search() {
#if defined(QUORVEL_AVX2)
  if (__builtin_cpu_supports("avx2")) return search_palette_avx2;
#endif
#if defined(__SSE2__)
  return search_palette_sse2;
#else
  return search_palette_portable;
#endif
}

}  // namespace

void search_palette(const unsigned char* red, const unsigned char* green,
                    const unsigned char* blue, size_t count,
                    unsigned char* index) {
  static const Search search = fastest_search();
  search(red, green, blue, count, index);
}

void map_pixels(const unsigned char* red, const unsigned char* green,
                const unsigned char* blue, size_t count,
                unsigned char* attribute, unsigned char* shade) {
  // Bounds the stack use whatever the count: 1200 pixels go as 512, 512 and 176.
  unsigned char index[512];
  for (size_t start = 0; start < count; start += sizeof index) {
    const size_t n =
        count - start < sizeof index ? count - start : sizeof index;
    search_palette(red + start, green + start, blue + start, n, index);
    for (size_t i = 0; i < n; ++i) {
      attribute[start + i] = palette[index[i]].attribute;
      shade[start + i] = palette[index[i]].shade;
    }
  }
}
