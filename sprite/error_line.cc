#include "sprite/error_line.h"

#include <cstdio>

void print_error_line(const char* message) {
  std::fprintf(stderr, "Quorvel.exe ERROR: %s\n", message);
}
