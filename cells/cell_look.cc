#include "cells/cell_look.h"

#include <array>
#include <cstring>
#include <deque>

#include "cells/cell.h"
#include "cells/colour.h"
#include "cells/console_schemes.h"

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

Looks make_looks(const uint32_t* colours) {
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

struct Known {
  uint32_t colours[16];
  Looks looks;
};

// The consoles known, by id; a deque, so that each stays where it is.
std::deque<Known>& known() {
  static std::deque<Known> consoles = [] {
    std::deque<Known> first(2);
    for (int i = 0; i < 2; ++i) {
      const uint32_t* colours = i == 0 ? classic : campbell;
      std::memcpy(first[i].colours, colours, sizeof first[i].colours);
      first[i].looks = make_looks(colours);
    }
    return first;
  }();
  return consoles;
}

}  // namespace

Console console_of(const uint32_t colours[16]) {
  std::deque<Known>& consoles = known();
  for (size_t id = 0; id < consoles.size(); ++id) {
    if (std::memcmp(consoles[id].colours, colours, sizeof(uint32_t) * 16) ==
        0) {
      return Console{static_cast<int>(id)};
    }
  }
  consoles.emplace_back();
  std::memcpy(consoles.back().colours, colours, sizeof(uint32_t) * 16);
  consoles.back().looks = make_looks(colours);
  return Console{static_cast<int>(consoles.size() - 1)};
}

bool console_named(const char* name, Console* console) {
  if (std::strcmp(name, "classic") == 0) {
    *console = console_classic;
    return true;
  }
  if (std::strcmp(name, "campbell") == 0) {
    *console = console_campbell;
    return true;
  }
  const ConsoleScheme* scheme = console_scheme_named(name);
  if (scheme == nullptr) return false;
  uint32_t colours[16];
  attribute_order(scheme->ansi, colours);
  *console = console_of(colours);
  return true;
}

const uint32_t* console_colours(Console console) {
  return known()[console.id].colours;
}

void cell_look(int cell, Console console, unsigned char* rgb) {
  const unsigned char* look = &known()[console.id].looks[3 * cell];
  rgb[0] = look[0];
  rgb[1] = look[1];
  rgb[2] = look[2];
}
