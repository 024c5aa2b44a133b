#ifndef QUORVEL_VIEW_CONSOLE_LOOK_H_
#define QUORVEL_VIEW_CONSOLE_LOOK_H_

// The sixteen colours of the classic Windows console, in attribute order,
// as 0xRRGGBB.
extern const unsigned int console_colours[16];

// The colour a cell shows from a distance: foreground and background mixed
// in the glyph's proportion (a quarter per shade step, 1 to 4), each
// channel rounded to the nearest integer, halves up. rgb gets red, green,
// blue.
void flat_colour(unsigned char attribute, int shade, unsigned char* rgb);

#endif  // QUORVEL_VIEW_CONSOLE_LOOK_H_
