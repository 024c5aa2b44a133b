#ifndef QUORVEL_INPUT_SIDE_LIMIT_H_
#define QUORVEL_INPUT_SIDE_LIMIT_H_

// The sprite header holds each side in 16 bits, so no image with a longer
// side is read (line_too_large).
constexpr int max_sprite_side = 65535;

#endif  // QUORVEL_INPUT_SIDE_LIMIT_H_
