#ifndef QUORVEL_SYSTEM_ENTRY_POINT_H_
#define QUORVEL_SYSTEM_ENTRY_POINT_H_

#include <cstring>

// Each program defines program_main; the system's entry point (main, or on
// Windows wmain) calls it with the arguments in UTF-8 and ends the process
// with what it returns. Windows hands a program its arguments in UTF-16, so
// names outside the ANSI code page survive only when taken that way.
int program_main(int argc, char** argv);

// Whether argument is the system's own way to ask a program for help:
// "/?" on Windows; nothing elsewhere.
bool is_system_help_argument(const char* argument);

// Whether the arguments ask quorvel-view or quorvel-fit for their usage:
// none, or only "help", "-h", "--help" or the system's own way.
inline bool asks_for_help(int argc, char** argv) {
  if (argc == 1) return true;
  if (argc != 2) return false;
  return std::strcmp(argv[1], "help") == 0 || std::strcmp(argv[1], "-h") == 0 ||
         std::strcmp(argv[1], "--help") == 0 ||
         is_system_help_argument(argv[1]);
}

#endif  // QUORVEL_SYSTEM_ENTRY_POINT_H_
