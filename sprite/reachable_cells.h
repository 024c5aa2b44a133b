#ifndef QUORVEL_SPRITE_REACHABLE_CELLS_H_
#define QUORVEL_SPRITE_REACHABLE_CELLS_H_

#include "sprite/cell_look.h"

// The cells quorvel can write. A cell is numbered attribute * 4 + shade,
// 0 to 1023; it is reachable when some colour converts to it, and 174 are.

// The palette entry whose colour converts to the cell: the lowest that the
// converter chooses for its own colour and that has this cell. -1 for a
// cell no colour gives.
int reachable_entry(int cell);

// The reachable cell that stands in for cell: the cell itself when it is
// reachable; otherwise the reachable cell whose look on console is nearest
// its own by CIEDE2000, the one of the lowest palette entry on a tie.
// Worked out when first asked for; not for threads side by side.
int stand_in_cell(int cell, Console console);

#endif  // QUORVEL_SPRITE_REACHABLE_CELLS_H_
