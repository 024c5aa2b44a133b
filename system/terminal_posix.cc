// Standard output as a terminal on POSIX systems, where colours are escape
// codes in the text.

#include "system/terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

int terminal_columns() {
  struct winsize size;
  if (!isatty(STDOUT_FILENO) || ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) {
    return 0;
  }
  return size.ws_col;
}

bool output_is_console() { return false; }

void write_to_console(unsigned char, const std::string&) {}

void end_console_row(bool) {}

void set_binary_output() {}

bool error_is_watched() {
  const char* ci = std::getenv("CI");
  return isatty(STDERR_FILENO) && (ci == nullptr || *ci == '\0');
}
