#ifndef QUORVEL_SPRITE_MAP_IMAGE_H_
#define QUORVEL_SPRITE_MAP_IMAGE_H_

#include <string>

// Set by map_image and kept until the process ends. Row y of a grid is image
// row y counted from the top; each row holds width bytes, and the rows lie
// end to end in one array from new_big_array.
extern int width;
extern int height;
extern unsigned char** attribute_grid;
extern unsigned char** shade_grid;

// Reads the image at path (read_image, input/image_input.h) and maps every
// pixel to its nearest palette entry. Returns 0, or the exit status with
// *err set to the line, or left empty where the image library has
// reported the failure itself.
int map_image(const char* path, std::string* err);

// Sets width and height to columns and rows and maps the pixels given as red,
// green and blue planes (row 0 at the top) into the grids.
void map_planes(const unsigned char* red, const unsigned char* green,
                const unsigned char* blue, int columns, int rows);

#endif  // QUORVEL_SPRITE_MAP_IMAGE_H_
