#ifndef QUORVEL_CELLS_CELL_SIZE_H_
#define QUORVEL_CELLS_CELL_SIZE_H_

// The console font's cell in pixels, as --cell gives it: "WxH" (or "WXH"),
// each side a decimal number from 1 to 256 with no sign or space. False for
// anything else.
bool parse_cell(const char* text, int* cell_width, int* cell_height);

#endif  // QUORVEL_CELLS_CELL_SIZE_H_
