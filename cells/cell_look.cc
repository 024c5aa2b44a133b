#include "cells/cell_look.h"

#include <array>
#include <cstring>

#include "cells/cell.h"
#include "cells/colour.h"

namespace {

const uint32_t classic[16] = {0x000000, 0x000080, 0x008000, 0x008080,
                              0x800000, 0x800080, 0x808000, 0xC0C0C0,
                              0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                              0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

const uint32_t campbell[16] = {0x0C0C0C, 0x0037DA, 0x13A10E, 0x3A96DD,
                               0xC50F1F, 0x881798, 0xC19C00, 0xCCCCCC,
                               0x767676, 0x3B78FF, 0x16C60C, 0x61D6D6,
                               0xE74856, 0xB4009E, 0xF9F1A5, 0xF2F2F2};

// Every cell's look, by cell number, worked out once: a picture of
// a large sprite asks for millions.
using Looks = std::array<unsigned char, cell_count * 3>;

Looks make_looks(Console console) {
  const uint32_t* colours = console_colours(console);
  double light[16][3];
  for (int i = 0; i < 16; ++i) {
    for (int c = 0; c < 3; ++c) {
      light[i][c] = linear_from_srgb(colours[i] >> (16 - 8 * c) & 0xFF);
    }
  }
  Looks looks;
  for (int cell = 0; cell < cell_count; ++cell) {
    const int attribute = cell_attribute(cell);
    const double share = (cell_shade(cell) + 1) / 4.0;
    for (int c = 0; c < 3; ++c) {
      const double mixed = light[attribute & 15][c] * share +
                           light[attribute >> 4][c] * (1 - share);
      looks[3 * cell + c] = static_cast<unsigned char>(srgb_from_linear(mixed));
    }
  }
  return looks;
}

}  // namespace

bool console_named(const char* name, Console* console) {
  if (std::strcmp(name, "classic") == 0) {
    *console = console_classic;
  } else if (std::strcmp(name, "campbell") == 0) {
    *console = console_campbell;
  } else {
    return false;
  }
  return true;
}

const uint32_t* console_colours(Console console) {
  return console == console_campbell ? campbell : classic;
}

void cell_look(int cell, Console console, unsigned char* rgb) {
  static const Looks classic_looks = make_looks(console_classic);
  static const Looks campbell_looks = make_looks(console_campbell);
  const Looks& looks =
      console == console_campbell ? campbell_looks : classic_looks;
  const unsigned char* look = &looks[3 * cell];
  rgb[0] = look[0];
  rgb[1] = look[1];
  rgb[2] = look[2];
}
