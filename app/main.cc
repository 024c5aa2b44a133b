/*
 * Sorts the command line into help, an error or a conversion, inside run_guarded so an exception
 * still yields a status.
 */
#include <cctype>
#include <cstring>

#include "app/help.h"
#include "app/last_words.h"
#include "app/lines.h"
#include "cells/sprite_name.h"
#include "sprite/convert.h"
#include "system/entry_point.h"
#include "system/error_line.h"
#include "system/exit_status.h"
#include "system/guarded_run.h"

namespace {

int run(int argc, char** argv) {
  // The count comes first: without an argument, strcmp must not see argv[1].
  if (argc < 2 || std::strcmp(argv[1], "help") == 0) {
    print_help();
    return exit_success;
  }
  char* argument = argv[1];
  // "photo" stops here as unknown; "photo.txt" goes on to the format test.
  if (std::strchr(argument, '.') == nullptr) {
    return print_failure(line_unknown_argument, exit_failure);
  }
  if (!converts_with_quorvel(argument)) {
    return print_failure(line_invalid_format, exit_failure);
  }
  return convert_to_sprite(argument);
}

}  // namespace

int program_main(int argc, char** argv) {
  return run_guarded(run, argc, argv, quorvel_last_words);
}
