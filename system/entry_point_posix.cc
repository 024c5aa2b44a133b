// The entry point on POSIX systems: the arguments are bytes already.

#include "system/entry_point.h"

int main(int argc, char** argv) { return program_main(argc, argv); }

bool is_system_help_argument(const char*) { return false; }
