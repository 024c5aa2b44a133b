#ifndef QUORVEL_SPRITE_CONVERT_H_
#define QUORVEL_SPRITE_CONVERT_H_

// The conversion from the argument to the sprite file's bytes, and the one
// place in it that prints its failures: read and map, lay out, write.

// Converts the image at path into the sprite file beside it; path is
// rewritten to the sprite file's path. Returns the exit status: 0 written;
// 1 for a URL, an image too large or a file not written; 2 for an input
// refused or not read.
int convert_to_sprite(char* path);

#endif  // QUORVEL_SPRITE_CONVERT_H_
