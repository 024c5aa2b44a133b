/*
 * Decides from the facts its caller passes in, with no system calls.
 */
#include "system/console_window.h"

bool waits_before_closing(bool started_by_explorer, int console_processes,
                          bool input_is_console, bool output_is_console,
                          bool printed) {
  // A count of 0, as from a failed query, also means no wait.
  return started_by_explorer && console_processes == 1 && input_is_console &&
         output_is_console && printed;
}
