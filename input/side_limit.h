#ifndef QUORVEL_INPUT_SIDE_LIMIT_H_
#define QUORVEL_INPUT_SIDE_LIMIT_H_

// The sprite header holds each side in 16 bits.
constexpr int max_sprite_side = 65535;
constexpr char too_large_message[] =
    "Image is too large for a sprite file (at most 65535 x 65535 pixels).";

#endif  // QUORVEL_INPUT_SIDE_LIMIT_H_
