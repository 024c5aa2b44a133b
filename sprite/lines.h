#ifndef QUORVEL_SPRITE_LINES_H_
#define QUORVEL_SPRITE_LINES_H_

#include "system/lines.h"

// What the converter says about the sprite file it writes.

inline constexpr char line_output_not_opened[] =
    "Output file cannot be written. Check permissions in the folder.";
inline constexpr char line_output_incomplete[] =
    "Output file could not be written completely.";

#endif  // QUORVEL_SPRITE_LINES_H_
