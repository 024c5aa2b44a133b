#ifndef QUORVEL_SYSTEM_ENTRY_POINT_H_
#define QUORVEL_SYSTEM_ENTRY_POINT_H_

// Each program defines program_main; the system's entry point (main, or on
// Windows wmain) calls it with the arguments in UTF-8 and ends the process
// with what it returns. Windows hands a program its arguments in UTF-16, so
// names outside the ANSI code page survive only when taken that way.
int program_main(int argc, char** argv);

// Whether argument is the system's own way to ask a program for help:
// "/?" on Windows; nothing elsewhere.
bool is_system_help_argument(const char* argument);

#endif  // QUORVEL_SYSTEM_ENTRY_POINT_H_
