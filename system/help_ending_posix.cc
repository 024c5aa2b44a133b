// The help's end where the manual pages are.

#include "system/help_ending.h"

#include <string>

std::string help_ending(const char* program, bool) {
  return std::string(" prints this. See man ") + program + ".\n";
}
