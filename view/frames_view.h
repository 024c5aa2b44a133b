#ifndef QUORVEL_VIEW_FRAMES_VIEW_H_
#define QUORVEL_VIEW_FRAMES_VIEW_H_

#include <cstdint>
#include <string>
#include <vector>

#include "cells/cell.h"
#include "cells/frames_file.h"

// Whether the file at path is an animation's frames file, by its first
// line.
bool is_frames_file(const char* path);

// The frames file at path and every sprite it lists, read beside it.
// False with *err set to the line.
bool read_animation(const char* path, FramesFile* frames,
                    std::vector<SpriteCells>* sprites, std::string* err);

// Plays the frames in place on the terminal or console that standard
// output is, each for its delay, as often as the file says or until a key
// (Ctrl-C too), and leaves it as it was found (cursor shown, colours
// reset); each row cut to columns cells. colours as terminal_row takes
// them. Elsewhere (a pipe, a file) each frame once, one after the other.
// False where standard output fails.
bool play_animation(const FramesFile& frames,
                    const std::vector<SpriteCells>& sprites, int columns,
                    const uint32_t* colours);

#endif  // QUORVEL_VIEW_FRAMES_VIEW_H_
