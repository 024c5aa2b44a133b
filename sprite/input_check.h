#ifndef QUORVEL_SPRITE_INPUT_CHECK_H_
#define QUORVEL_SPRITE_INPUT_CHECK_H_

#include "sprite/bitmap_format.h"

// Decides whether path may be decoded at all: only a local regular file,
// and a bitmap only once its headers have been checked; *bitmap then says
// who reads it. A missing file passes, so that the image library reports it
// in its own words. Returns 0 to go on, otherwise prints the error line and
// returns the exit status.
int check_input(const char* path, BitmapFormat* bitmap);

#endif  // QUORVEL_SPRITE_INPUT_CHECK_H_
