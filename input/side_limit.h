#ifndef QUORVEL_INPUT_SIDE_LIMIT_H_
#define QUORVEL_INPUT_SIDE_LIMIT_H_

// The sprite header holds each side in 16 bits, so no image with a longer
// side is read (line_too_large).
constexpr int max_sprite_side = 65535;

// A picture that is brought to a sprite's size first may be longer: up to
// where a row of it, four floats a pixel, still has an int's byte count
// (line_picture_too_large). Memory is asked before that matters.
constexpr int max_picture_side = 1 << 24;

#endif  // QUORVEL_INPUT_SIDE_LIMIT_H_
