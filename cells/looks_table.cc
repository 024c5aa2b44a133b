/*
 * Turns a console's colours and cell looks into a looks table's text and back. The writer scales
 * linear light to sRGB codes from 0 to 255, and the reader undoes that, so a look returns to
 * within the rounding to three decimals. The reader takes colour and cell lines in any order after
 * the first line, marks what it has seen, and only at the end checks that nothing is missing. It
 * fills the caller's arrays as it goes, so after a false return they may be partly overwritten.
 */
#include "cells/looks_table.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "cells/cell.h"
#include "cells/colour.h"
#include "cells/lines.h"
#include "cells/text_number.h"

namespace {

// Indexed by shade, 0 to 3. The names are both written and compared on reading, so renaming one
// makes older tables unreadable.
const char* const glyph_names[4] = {"light", "medium", "dark", "full"};

// A code from 0 to 255 in decimals ("12", "12.345"), no sign or exponent.
bool parse_code(const std::string& word, double* code) {
  size_t at = 0;
  while (at < word.size() && word[at] >= '0' && word[at] <= '9') ++at;
  // At least one digit must come before the point, so ".5" is refused, and so is "0012".
  if (at == 0 || at > 3) return false;
  if (at < word.size()) {
    // A point needs a digit after it: "12." is refused.
    if (word[at] != '.' || at + 1 == word.size()) return false;
    for (size_t i = at + 1; i < word.size(); ++i) {
      if (word[i] < '0' || word[i] > '9') return false;
    }
  }
  *code = std::strtod(word.c_str(), nullptr);
  // Three digits still allow 256 to 999, and decimals allow 255.001; both are refused here.
  return *code <= 255;
}

// The checks come before strtoul because it would also take a sign or a "0x" prefix: "0x0C0C" has
// six characters but fails on its x.
bool parse_hex_colour(const std::string& word, uint32_t* colour) {
  if (word.size() != 6) return false;
  for (char c : word) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  *colour = static_cast<uint32_t>(std::strtoul(word.c_str(), nullptr, 16));
  return true;
}

// Splits at runs of white space, so tabs and extra spaces between words do no harm; a blank line
// gives no words.
std::vector<std::string> words_of(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

}  // namespace

// Each entry of from must be a single line, since only its start gets the "# " that makes the
// reader skip it.
std::string looks_table_text(const uint32_t colours[16],
                             const ConsoleLooks& looks,
                             const std::vector<std::string>& from) {
  std::string text = looks_table_first_line;
  text += '\n';
  for (const std::string& line : from) text += "# " + line + '\n';
  text +=
      "# The console's colours (attribute order: 1 blue, 2 green, 4 red, 8 "
      "bright),\n# then each cell: number, background, foreground, glyph, "
      "and its look\n# from a distance as sRGB codes (0 to 255).\n";
  // The longest line, such as "cell 1023 15 15 medium 255.000 255.000 255.000", is 47 characters
  // with its newline.
  char line[80];
  for (int i = 0; i < 16; ++i) {
    // Padded to six digits, which parse_hex_colour insists on: 0x0C is written 00000C.
    std::snprintf(line, sizeof line, "colour %d %06X\n", i,
                  static_cast<unsigned>(colours[i]));
    text += line;
  }
  for (int cell = 0; cell < cell_count; ++cell) {
    const int attribute = cell_attribute(cell);
    double code[3];
    for (int c = 0; c < 3; ++c) {
      code[c] = srgb_value_from_linear(looks[cell][c]) * 255;
    }
    // The high four bits are the background: attribute 0x4E is written as 4 14.
    std::snprintf(line, sizeof line, "cell %d %d %d %s %.3f %.3f %.3f\n", cell,
                  attribute >> 4, attribute & 15, glyph_names[cell_shade(cell)],
                  code[0], code[1], code[2]);
    text += line;
  }
  return text;
}

bool read_looks_table(const std::string& text, const std::string& file,
                      uint32_t colours[16], ConsoleLooks* looks,
                      std::string* err) {
  bool colour_seen[16] = {};
  std::vector<bool> cell_seen(cell_count);
  std::istringstream in(text);
  std::string line;
  int number = 0;
  // Takes number by reference, so the message names the line being read when it is called.
  const auto fail = [&](const char* what) {
    *err = fill_line(line_table_bad_line, file, number, what);
    return false;
  };
  while (std::getline(in, line)) {
    ++number;
    // getline removes only the newline; a carriage return left from a Windows file would make the
    // first line differ.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (number == 1) {
      if (line != looks_table_first_line) return fail(table_not_first);
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> words = words_of(line);
    // A line of spaces alone gets this far, and words[0] would not exist.
    if (words.empty()) continue;
    if (words[0] == "colour") {
      int index = 0;
      uint32_t colour = 0;
      // The word count is tested first, so the words indexed after it exist.
      if (words.size() != 3 || !parse_whole(words[1], 15, &index) ||
          !parse_hex_colour(words[2], &colour)) {
        return fail(table_bad_colour);
      }
      if (colour_seen[index]) return fail(table_colour_again);
      colour_seen[index] = true;
      colours[index] = colour;
    } else if (words[0] == "cell") {
      int cell = 0;
      int background = 0;
      int foreground = 0;
      double code[3];
      if (words.size() != 8 || !parse_whole(words[1], cell_count - 1, &cell) ||
          !parse_whole(words[2], 15, &background) ||
          !parse_whole(words[3], 15, &foreground) ||
          !parse_code(words[5], &code[0]) || !parse_code(words[6], &code[1]) ||
          !parse_code(words[7], &code[2])) {
        return fail(table_bad_cell);
      }
      // Number, colours and glyph say the same thing twice, which catches a line whose number was
      // edited or mixed up.
      if (background << 4 != (cell_attribute(cell) & 0xF0) ||
          foreground != (cell_attribute(cell) & 15) ||
          words[4] != glyph_names[cell_shade(cell)]) {
        return fail(table_cell_not_its_own);
      }
      if (cell_seen[cell]) return fail(table_cell_again);
      cell_seen[cell] = true;
      for (int c = 0; c < 3; ++c) {
        (*looks)[cell][c] = linear_from_srgb_value(code[c] / 255);
      }
    } else {
      return fail(table_unknown_line);
    }
  }
  // Empty text never enters the loop above and is refused here, for colour 0.
  for (int i = 0; i < 16; ++i) {
    if (!colour_seen[i]) {
      *err = fill_line(line_table_no_colour, file, i);
      return false;
    }
  }
  for (int cell = 0; cell < cell_count; ++cell) {
    if (!cell_seen[cell]) {
      *err = fill_line(line_table_no_cell, file, cell);
      return false;
    }
  }
  return true;
}
