#ifndef QUORVEL_APP_LINES_H_
#define QUORVEL_APP_LINES_H_

#include "system/lines.h"

// What quorvel says about its argument and a run that fails unexpectedly.

// The prefix of its error lines (print_error_line).
inline constexpr char quorvel_prefix[] = "Quorvel.exe ERROR: ";

// The argument.
inline constexpr char line_unknown_argument[] =
    "Unknown argument(s). See \"QUORVEL help\" for help.";
inline constexpr char line_invalid_format[] =
    "The given file has invalid format. See \"QUORVEL help\" for help.";
inline constexpr char line_conversion_failed[] =
    "The conversion failed unexpectedly.";

#endif  // QUORVEL_APP_LINES_H_
