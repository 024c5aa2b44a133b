/*
 * Draws sprite cells as text by two routes: escape codes written to standard output, or runs of
 * glyphs handed to the console with their raw attribute. Both cut a row at the given columns yet
 * step between rows by the sprite's full width.
 */
#include "view/terminal_view.h"

#include <cstddef>
#include <cstdio>

#include "system/terminal.h"

namespace {

// Indexed by a cell's shade without a check, so shades must be 0 to 3.
const char* const shade_utf8[4] = {"\xE2\x96\x91", "\xE2\x96\x92",
                                   "\xE2\x96\x93", "\xE2\x96\x88"};

// SGR's colour numbers go red 1, green 2, blue 4; the console's attribute
// bits go blue 1, green 2, red 4, with 8 for the bright half.
int sgr_colour(int console_colour) {
  // Swaps the red and blue bits and drops the bright one: 6 (red and green) becomes 3. Brightness
  // is added by the caller through the base number.
  return (console_colour & 4) >> 2 | (console_colour & 2) |
         (console_colour & 1) << 2;
}

void append_rgb(uint32_t colour, std::string* out) {
  *out += std::to_string(colour >> 16) + ';' +
          std::to_string(colour >> 8 & 0xFF) + ';' +
          std::to_string(colour & 0xFF);
}

void append_colours(unsigned char attribute, const uint32_t* colours,
                    std::string* out) {
  // Attribute 0x1E splits into foreground 14 and background 1, which without a palette gives the
  // codes 93 and 44.
  const int foreground = attribute & 15;
  const int background = attribute >> 4;
  if (colours != nullptr) {
    *out += "\x1b[38;2;";
    append_rgb(colours[foreground], out);
    *out += ";48;2;";
    append_rgb(colours[background], out);
    *out += 'm';
    return;
  }
  *out += "\x1b[";
  *out += std::to_string((foreground & 8 ? 90 : 30) + sgr_colour(foreground));
  *out += ';';
  *out += std::to_string((background & 8 ? 100 : 40) + sgr_colour(background));
  *out += 'm';
}

}  // namespace

std::string terminal_row(const SpriteCells& cells, int y, int columns,
                         const uint32_t* colours) {
  std::string out;
  const size_t row = static_cast<size_t>(y) * cells.width;
  const int drawn = columns < cells.width ? columns : cells.width;
  for (int x = 0; x < drawn; ++x) {
    // The first cell needs a code even if its colours match the row above, because each row ends
    // with a reset.
    if (x == 0 || cells.attribute[row + x] != cells.attribute[row + x - 1]) {
      append_colours(cells.attribute[row + x], colours, &out);
    }
    out += shade_utf8[cells.shade[row + x]];
  }
  out += "\x1b[0m\n";
  return out;
}

bool write_terminal_rows(const SpriteCells& cells, int columns,
                         const uint32_t* colours) {
  // Without the width test, a sprite of width 0 would print a reset and a line feed per row.
  for (int y = 0; cells.width > 0 && y < cells.height; ++y) {
    const std::string row = terminal_row(cells, y, columns, colours);
    if (std::fwrite(row.data(), 1, row.size(), stdout) != row.size()) {
      return false;
    }
  }
  return std::fflush(stdout) == 0;
}

void draw_on_console(const SpriteCells& cells, int columns) {
  const int drawn = columns < cells.width ? columns : cells.width;
  std::string run;
  for (int y = 0; y < cells.height; ++y) {
    const size_t row = static_cast<size_t>(y) * cells.width;
    // The inner loop advances x; it takes at least one cell, since the first matches its own
    // attribute.
    for (int x = 0; x < drawn;) {
      const unsigned char attribute = cells.attribute[row + x];
      run.clear();
      for (; x < drawn && cells.attribute[row + x] == attribute; ++x) {
        run += shade_utf8[cells.shade[row + x]];
      }
      write_to_console(attribute, run);
    }
    // True when the row reaches the last column, which also holds for a wider sprite that was cut.
    end_console_row(drawn > 0 && drawn == columns);
  }
}
