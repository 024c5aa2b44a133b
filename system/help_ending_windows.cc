// The help's end on Windows: /? too, and README.txt beside the program.

#include "system/help_ending.h"

#include <string>

std::string help_ending(const char*, bool break_line) {
  return std::string(", or /?, prints this.") + (break_line ? "\n" : " ") +
         "See README.txt beside the program.\n";
}
