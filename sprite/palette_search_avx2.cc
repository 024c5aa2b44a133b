// The palette search with AVX2's 32 bytes. Built with AVX2 enabled, and only
// called once the processor has been seen to have it.

#include <immintrin.h>

#include "sprite/palette_search.h"

namespace {

// The unnamed namespace keeps these apart from the SSE2 operations of the same names. Callers must
// name V, since neither an int nor a byte pointer tells the vector width.
template <typename V>
V splat(int v);
template <>
__m256i splat<__m256i>(int v) {
  return _mm256_set1_epi8(static_cast<char>(v));
}
template <typename V>
V load(const unsigned char* p);
template <>
__m256i load<__m256i>(const unsigned char* p) {
  // Accepts any address; the aligned load would fault on one that is not a multiple of 32.
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
void store(unsigned char* p, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}
__m256i subs(__m256i a, __m256i b) { return _mm256_subs_epu8(a, b); }
__m256i adds(__m256i a, __m256i b) { return _mm256_adds_epu8(a, b); }
__m256i min_bytes(__m256i a, __m256i b) { return _mm256_min_epu8(a, b); }
__m256i max_bytes(__m256i a, __m256i b) { return _mm256_max_epu8(a, b); }
__m256i and_bits(__m256i a, __m256i b) { return _mm256_and_si256(a, b); }
// Inverts a, not b: the result is ~a & b, so swapping the arguments changes it.
__m256i and_not_bits(__m256i a, __m256i b) { return _mm256_andnot_si256(a, b); }
__m256i or_bits(__m256i a, __m256i b) { return _mm256_or_si256(a, b); }
__m256i equal(__m256i a, __m256i b) { return _mm256_cmpeq_epi8(a, b); }
__m256i add(__m256i a, __m256i b) { return _mm256_add_epi8(a, b); }
// Shifts 16-bit lanes, so the low bits of each upper byte enter the top of the byte below it.
template <int N>
__m256i shift_right(__m256i v) {
  return _mm256_srli_epi16(v, N);
}

}  // namespace

#include "sprite/palette_search_simd.h"

void search_palette_avx2(const unsigned char* red, const unsigned char* green,
                         const unsigned char* blue, size_t count,
                         unsigned char* index) {
  search_blocks<__m256i>(red, green, blue, count, index);
}
