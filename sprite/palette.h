#ifndef QUORVEL_SPRITE_PALETTE_H_
#define QUORVEL_SPRITE_PALETTE_H_

#include <cstdint>

// One console colour: what a colour of the 256-colour bitmap palette becomes
// in a character cell.
struct PaletteEntry {
  uint32_t rgb;       // 0x00RRGGBB
  uint8_t attribute;  // low nibble foreground, high nibble background
  uint8_t shade;      // 0 light, 1 medium, 2 dark shade, 3 full block
};

extern const PaletteEntry palette[256];

// The entry nearest to (r, g, b) by the sum of absolute channel differences;
// the lowest index wins ties. This plain scan defines the right answer.
int nearest_palette_index(int r, int g, int b);

#endif  // QUORVEL_SPRITE_PALETTE_H_
