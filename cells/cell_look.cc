/*
 * Keeps a table of consoles, each with its sixteen colours and the look of every cell worked out
 * in advance, in linear light and as rounded sRGB bytes. A Console is an index into that table.
 * Making one fills a Known from a model or from measurements, then looks for an equal entry before
 * adding it, so equal consoles share an id. The lookups at the end only index the table and do not
 * check the id.
 */
#include "cells/cell_look.h"

#include <array>
#include <cmath>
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
struct Known {
  uint32_t colours[16];
  int model;  // a ShadeModel, or measured
  ConsoleLooks light;
  std::array<unsigned char, cell_count * 3> rgb;

  void round_looks() {
    for (int cell = 0; cell < cell_count; ++cell) {
      for (int c = 0; c < 3; ++c) {
        rgb[3 * cell + c] =
            static_cast<unsigned char>(srgb_from_linear(light[cell][c]));
      }
    }
  }
};

// Kept apart from the ShadeModel values, so that a measured console is not taken for a modelled
// one with the same looks.
constexpr int measured = -1;

// The looks a model gives, each an sRGB colour: what a screen of 8-bit
// codes shows.
void model_looks(ShadeModel model, Known* into) {
  // Reads into->colours, which must be filled before the call. The attribute's low four bits pick
  // the foreground, the bits above them the background.
  for (int cell = 0; cell < cell_count; ++cell) {
    const int attribute = cell_attribute(cell);
    const uint32_t fg = into->colours[attribute & 15];
    const uint32_t bg = into->colours[attribute >> 4];
    for (int c = 0; c < 3; ++c) {
      const int f = fg >> (16 - 8 * c) & 0xFF;
      const int b = bg >> (16 - 8 * c) & 0xFF;
      int code = 0;
      if (model == shades_in_light) {
        // Shade 0 gives the foreground a share of 1/4, and shade 3 gives it all of the cell.
        const double share = (cell_shade(cell) + 1) / 4.0;
        code = srgb_from_linear(linear_from_srgb(f) * share +
                                linear_from_srgb(b) * (1 - share));
      } else {
        static const int alpha[4] = {64, 128, 191, 255};
        // With f = 0, b = 255 and shade 1 this is 255 - 128 + 0.5 = 127.5, floored to 127. At
        // alpha 255 the result is exactly f.
        code = static_cast<int>(
            std::floor(b + (f - b) * alpha[cell_shade(cell)] / 255.0 + 0.5));
      }
      // Light is decoded from the rounded code, not kept from the mix, so that light and rgb
      // describe the same colour.
      into->light[cell][c] = linear_from_srgb(code);
      into->rgb[3 * cell + c] = static_cast<unsigned char>(code);
    }
  }
}

// The consoles known, by id; a deque, so that each stays where it is.
std::deque<Known>& known() {
  static std::deque<Known> consoles = [] {
    // The order fixes the ids: classic must be entry 0 and campbell entry 1, as console_classic
    // and console_campbell name them.
    std::deque<Known> first(2);
    for (int i = 0; i < 2; ++i) {
      const uint32_t* colours = i == 0 ? classic : campbell;
      std::memcpy(first[i].colours, colours, sizeof first[i].colours);
      first[i].model = shades_in_light;
      model_looks(shades_in_light, &first[i]);
    }
    return first;
  }();
  return consoles;
}

Console console_like(const Known& wanted) {
  std::deque<Known>& consoles = known();
  for (size_t id = 0; id < consoles.size(); ++id) {
    const Known& k = consoles[id];
    // Exact comparison of doubles works for modelled looks because the same colours and model go
    // through the same arithmetic.
    if (std::memcmp(k.colours, wanted.colours, sizeof k.colours) == 0 &&
        k.model == wanted.model && k.light == wanted.light) {
      return Console{static_cast<int>(id)};
    }
  }
  // Entries are only ever added, so ids and the pointers and references handed out by
  // console_colours and cell_light stay good.
  consoles.push_back(wanted);
  return Console{static_cast<int>(consoles.size() - 1)};
}

}  // namespace

Console console_of(const uint32_t colours[16]) {
  return console_of(colours, shades_in_light);
}

Console console_of(const uint32_t colours[16], ShadeModel model) {
  Known wanted;
  std::memcpy(wanted.colours, colours, sizeof wanted.colours);
  wanted.model = model;
  model_looks(model, &wanted);
  return console_like(wanted);
}

Console console_measured(const uint32_t colours[16],
                         const ConsoleLooks& looks) {
  Known wanted;
  std::memcpy(wanted.colours, colours, sizeof wanted.colours);
  wanted.model = measured;
  wanted.light = looks;
  wanted.round_looks();
  return console_like(wanted);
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
  // The two names above match in lower case only; any other spelling is left to the scheme table.
  // On false, console is left as it was.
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

const CellLight& cell_light(int cell, Console console) {
  return known()[console.id].light[cell];
}

void cell_look(int cell, Console console, unsigned char* rgb) {
  const unsigned char* look = &known()[console.id].rgb[3 * cell];
  rgb[0] = look[0];
  rgb[1] = look[1];
  rgb[2] = look[2];
}
