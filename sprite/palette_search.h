#ifndef QUORVEL_SPRITE_PALETTE_SEARCH_H_
#define QUORVEL_SPRITE_PALETTE_SEARCH_H_

#include <cstddef>

// nearest_palette_index for count pixels given as separate red, green and
// blue arrays, into index: the same entry for every colour, found through
// the palette's structure instead of a scan of all 256 entries.
void search_palette(const unsigned char* red, const unsigned char* green,
                    const unsigned char* blue, size_t count,
                    unsigned char* index);

// The ways search_palette can go, each exact; it takes the fastest that the
// processor has. The portable one works everywhere.
void search_palette_portable(const unsigned char* red,
                             const unsigned char* green,
                             const unsigned char* blue, size_t count,
                             unsigned char* index);
#if defined(QUORVEL_AVX2)
// Only on a processor with AVX2.
void search_palette_avx2(const unsigned char* red, const unsigned char* green,
                         const unsigned char* blue, size_t count,
                         unsigned char* index);
#endif
#if defined(__SSE2__)
void search_palette_sse2(const unsigned char* red, const unsigned char* green,
                         const unsigned char* blue, size_t count,
                         unsigned char* index);
#endif

// The attribute and shade of the nearest palette entry for count pixels:
// map_image's inner loop.
void map_pixels(const unsigned char* red, const unsigned char* green,
                const unsigned char* blue, size_t count,
                unsigned char* attribute, unsigned char* shade);

#endif  // QUORVEL_SPRITE_PALETTE_SEARCH_H_
