// The entry point on Windows: the arguments as the system has them, in
// UTF-16 (linked with -municode), handed on in UTF-8.

#include "system/entry_point.h"

#include "system/wide_text.h"

int wmain(int argc, wchar_t** wide_argv) {
  Utf8Arguments arguments(argc, wide_argv);
  return program_main(argc, arguments.argv());
}

bool is_system_help_argument(const char* argument) {
  return argument[0] == '/' && argument[1] == '?' && argument[2] == '\0';
}
