#ifndef QUORVEL_CELLS_SPRITE_NAME_H_
#define QUORVEL_CELLS_SPRITE_NAME_H_

// quorvel's naming rule: it converts a name that contains ".bmp", and
// writes the sprite under that name with its last four characters replaced
// by ".spr", whatever they are.

// Whether name contains ".bmp" in any letter case.
bool converts_with_quorvel(const char* name);

// Overwrites the last four characters of path, which has at least four,
// with ".spr".
void make_sprite_path(char* path);

#endif  // QUORVEL_CELLS_SPRITE_NAME_H_
