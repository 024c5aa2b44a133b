// The entry point on Windows: the arguments as the system has them, in
// UTF-16 (linked with -municode), handed on in UTF-8.

#include "system/entry_point.h"

#include <cstdio>

#include "system/console_window.h"
#include "system/wide_text.h"

int wmain(int argc, wchar_t** wide_argv) {
  Utf8Arguments arguments(argc, wide_argv);
  const int status = program_main(argc, arguments.argv());
  std::fflush(stdout);
  // A window of its own would close before its lines could be read.
  wait_if_window_closes();
  return status;
}

bool is_system_help_argument(const char* argument) {
  return argument[0] == '/' && argument[1] == '?' && argument[2] == '\0';
}
