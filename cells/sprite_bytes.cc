/*
 * Lays out cells as a sprite file's bytes: a header of four bytes, then the rows from the top with
 * no padding between them. sprite_file_bytes sizes the whole buffer first, and the other two
 * functions write into it in place, checking no bounds. Where SSE2 is there, a row goes sixteen
 * cells at a time and the plain loop finishes it; both paths must give the same bytes.
 */
#include "cells/sprite_bytes.h"

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Shades must be 0 to 3, as they index shade_glyph, and cell needs room for 4 x columns bytes.
void put_sprite_row(const unsigned char* shade, const unsigned char* attribute,
                    int columns, unsigned char* cell) {
  int x = 0;
#if defined(__SSE2__)
  // Sixteen cells at a time.
  const __m128i percent = _mm_set1_epi8(static_cast<char>(cell_mark));
  const __m128i zero = _mm_setzero_si128();
  // With 35 columns, two rounds write cells 0 to 31 and the loop below the last three.
  for (; x + 16 <= columns; x += 16) {
    const __m128i s =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(shade + x));
    const __m128i a =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(attribute + x));
    __m128i glyph = zero;
    // A table lookup by comparison: is_k is all ones in the bytes whose shade is k, so each byte
    // keeps just its own glyph.
    for (int k = 0; k < 4; ++k) {
      const __m128i is_k =
          _mm_cmpeq_epi8(s, _mm_set1_epi8(static_cast<char>(k)));
      glyph = _mm_or_si128(
          glyph, _mm_and_si128(
                     is_k, _mm_set1_epi8(static_cast<char>(shade_glyph[k]))));
    }
    // Glyph and '%' pairs, attribute and 0 pairs, then whole cells.
    const __m128i first_low = _mm_unpacklo_epi8(glyph, percent);
    const __m128i second_low = _mm_unpackhi_epi8(glyph, percent);
    const __m128i first_high = _mm_unpacklo_epi8(a, zero);
    const __m128i second_high = _mm_unpackhi_epi8(a, zero);
    __m128i* out = reinterpret_cast<__m128i*>(cell + 4 * x);
    // Interleaving the pairs gives glyph, '%', attribute, 0; each store holds four cells, in order
    // from the left.
    _mm_storeu_si128(out, _mm_unpacklo_epi16(first_low, first_high));
    _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(first_low, first_high));
    _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(second_low, second_high));
    _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(second_low, second_high));
  }
#endif
  for (; x < columns; ++x) {
    unsigned char* const out = cell + sprite_cell_size * x;
    out[0] = shade_glyph[shade[x]];
    out[1] = cell_mark;
    out[2] = attribute[x];
    out[3] = cell_end;
  }
}

// Width and height, 16 bits each, low byte first.
void put_sprite_header(int columns, int rows, unsigned char* header) {
  // 300 columns (0x012C) become 0x2C, 0x01. A side over 65535 would lose its upper bits.
  header[0] = static_cast<unsigned char>(columns & 0xFF);
  header[1] = static_cast<unsigned char>((columns >> 8) & 0xFF);
  header[2] = static_cast<unsigned char>(rows & 0xFF);
  header[3] = static_cast<unsigned char>((rows >> 8) & 0xFF);
}

std::vector<unsigned char> sprite_file_bytes(const SpriteCells& cells) {
  std::vector<unsigned char> file(sprite_file_size(cells.width, cells.height));
  put_sprite_header(cells.width, cells.height, file.data());
  for (int y = 0; y < cells.height; ++y) {
    // Widened before multiplying, since a large sprite's cell count can pass what an int holds.
    const size_t row = static_cast<size_t>(y) * cells.width;
    put_sprite_row(cells.shade.data() + row, cells.attribute.data() + row,
                   cells.width,
                   file.data() + sprite_header_size + sprite_cell_size * row);
  }
  return file;
}
