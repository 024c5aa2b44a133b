#ifndef QUORVEL_CELLS_CONSOLE_SCHEMES_H_
#define QUORVEL_CELLS_CONSOLE_SCHEMES_H_

#include <cstdint>

// Windows Terminal's built-in colour schemes, as its public source lists
// them (cells/windows_terminal_schemes.json holds them as they came):
// sixteen colours each in ANSI order (0 black, 1 red, 2 green, 3 yellow,
// 4 blue, 5 purple, 6 cyan, 7 white, then the bright ones), as 0xRRGGBB.
struct ConsoleScheme {
  const char* name;
  uint32_t ansi[16];
};

extern const ConsoleScheme console_schemes[];
extern const int console_scheme_count;

// The scheme of that name: Windows Terminal's, in any letter case, a space
// also written as "-" or "_" ("one-half-dark"); null for none.
const ConsoleScheme* console_scheme_named(const char* name);

// Whether two schemes' names are one, as console_scheme_named compares them.
bool same_scheme_name(const char* a, const char* b);

// ANSI order into the console's attribute order (bit 0 blue, 1 green, 2
// red, 3 bright): ANSI's 1 is red, the attribute's 1 blue.
void attribute_order(const uint32_t ansi[16], uint32_t attribute[16]);

#endif  // QUORVEL_CELLS_CONSOLE_SCHEMES_H_
