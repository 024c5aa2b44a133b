#ifndef QUORVEL_SPRITE_INPUT_CHECK_H_
#define QUORVEL_SPRITE_INPUT_CHECK_H_

// Decides whether the image library may be given path at all: only a local
// regular file, and a bitmap only if the library reads it right. A missing
// file passes, so that the library reports it in its own words. Returns 0
// to go on, otherwise prints the error line and returns the exit status.
int check_input(const char* path);

#endif  // QUORVEL_SPRITE_INPUT_CHECK_H_
