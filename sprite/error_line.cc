/*
 * Prints failures to standard error and keeps one process-wide flag that, once set, is never
 * cleared.
 */
#include "sprite/error_line.h"

#include <cstdio>

namespace {
bool reported = false;
}  // namespace

void print_error_line(const char* message) {
  std::fprintf(stderr, "Quorvel.exe ERROR: %s\n", message);
  reported = true;
}

bool error_reported() { return reported; }

void note_error_reported() { reported = true; }
