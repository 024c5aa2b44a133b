#ifndef QUORVEL_SPRITE_CONVERT_H_
#define QUORVEL_SPRITE_CONVERT_H_

// The first phase of a conversion: checks the input at path, then has the
// image library or, for the bitmaps it reads wrongly, the tool's own reader
// decode it, and maps its pixels into the grids of map_image. Returns 0, or
// prints the error line and returns the exit status. A failure of the
// image library leaves by the library's exception, as from map_image.
int read_image(const char* path);

#endif  // QUORVEL_SPRITE_CONVERT_H_
