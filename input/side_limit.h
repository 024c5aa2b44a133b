#ifndef QUORVEL_INPUT_SIDE_LIMIT_H_
#define QUORVEL_INPUT_SIDE_LIMIT_H_

#include "input/lines.h"

// The sprite header holds each side in 16 bits, so no image with a longer
// side is read (line_too_large).
constexpr int max_sprite_side = 65535;

// A picture that is brought to a sprite's size first may be longer: up to
// where a row of it, four floats a pixel, still has an int's byte count
// (line_picture_too_large). Memory is asked before that matters.
constexpr int max_picture_side = 1 << 24;

// The line for an image with a side over max_side.
inline const char* too_large_line(int max_side) {
  return max_side == max_sprite_side ? line_too_large : line_picture_too_large;
}

#endif  // QUORVEL_INPUT_SIDE_LIMIT_H_
