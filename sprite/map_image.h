#ifndef QUORVEL_SPRITE_MAP_IMAGE_H_
#define QUORVEL_SPRITE_MAP_IMAGE_H_

// The sprite header holds each side in 16 bits.
constexpr int max_sprite_side = 65535;
constexpr char too_large_message[] =
    "Image is too large for a sprite file (at most 65535 x 65535 pixels).";

// Set by map_image and kept until the process ends. Row y of a grid is image
// row y counted from the top; each row holds width bytes, and the rows lie
// end to end in one array from new_big_array.
extern int width;
extern int height;
extern unsigned char** attribute_grid;
extern unsigned char** shade_grid;

// Loads the image at path and maps every pixel to its nearest palette entry.
// A failure of the image library leaves by the library's exception. An image
// with a side above max_sprite_side sets width and height but no grids, since
// it cannot become a sprite anyway.
void map_image(const char* path);

#endif  // QUORVEL_SPRITE_MAP_IMAGE_H_
