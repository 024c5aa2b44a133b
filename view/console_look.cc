/*
 * Holds the sixteen console colours and blends a cell's two into one flat colour.
 */
#include "view/console_look.h"

const unsigned int console_colours[16] = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
    0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
    0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// Shade 0 to 3 means one to four quarters of foreground; adding 2 rounds to nearest. Attribute
// 0x1F with shade 0 gives 64, 64, 160.
void flat_colour(unsigned char attribute, int shade, unsigned char* rgb) {
  const unsigned int foreground = console_colours[attribute & 15];
  const unsigned int background = console_colours[attribute >> 4];
  const unsigned int quarters = static_cast<unsigned int>(shade) + 1;
  for (int c = 0; c < 3; ++c) {
    const int shift = 16 - 8 * c;
    const unsigned int f = foreground >> shift & 0xFF;
    const unsigned int b = background >> shift & 0xFF;
    rgb[c] =
        static_cast<unsigned char>((f * quarters + b * (4 - quarters) + 2) / 4);
  }
}
