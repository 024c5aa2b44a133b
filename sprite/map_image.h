#ifndef QUORVEL_SPRITE_MAP_IMAGE_H_
#define QUORVEL_SPRITE_MAP_IMAGE_H_

#include <string>
#include <vector>

#include "input/side_limit.h"

// Set by map_image and kept until the process ends. Row y of a grid is image
// row y counted from the top; each row holds width bytes, and the rows lie
// end to end in one array from new_big_array.
extern int width;
extern int height;
extern unsigned char** attribute_grid;
extern unsigned char** shade_grid;

// Loads the image at path and maps every pixel to its nearest palette entry.
// Returns 0, or the exit status when the image library fails: with *err set
// to the error line's text where the library has said nothing itself. An
// image with a side above max_sprite_side sets width and height but no
// grids, since it cannot become a sprite anyway.
int map_image(const char* path, std::string* err);

// Sets width and height to columns and rows and maps the pixels given as red,
// green and blue planes (row 0 at the top) into the grids.
void map_planes(const unsigned char* red, const unsigned char* green,
                const unsigned char* blue, int columns, int rows);

// The library's pixels of the image at path, loaded as map_image loads
// them: red, green and blue planes one after the other. For checking the
// tool's own reader against the library; it stays here because this is the
// one file that compiles the library. A failure leaves by the library's
// exception.
std::vector<unsigned char> load_planes(const char* path, int* columns,
                                       int* rows);

#endif  // QUORVEL_SPRITE_MAP_IMAGE_H_
