#ifndef QUORVEL_SPRITE_PALETTE_SEARCH_H_
#define QUORVEL_SPRITE_PALETTE_SEARCH_H_

#include <cstddef>

// The attribute and shade of the nearest palette entry for count pixels
// given as separate red, green and blue arrays: map_image's inner loop.
void map_pixels(const unsigned char* red, const unsigned char* green,
                const unsigned char* blue, size_t count,
                unsigned char* attribute, unsigned char* shade);

#endif  // QUORVEL_SPRITE_PALETTE_SEARCH_H_
