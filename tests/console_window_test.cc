#include "system/console_window.h"

#include <gtest/gtest.h>

namespace {

// A window of the program's own that Explorer opened waits, and only then:
// a command prompt or a batch file shares the console, redirected input or
// output is not a window at all, and a window that a task, a service or
// another program opened has nobody at it.
TEST(ConsoleWindow, WaitsOnlyInAWindowOfItsOwnFromExplorer) {
  struct Case {
    bool explorer;
    int processes;
    bool input, output, printed, waits;
  };
  const Case cases[] = {
      {true, 1, true, true, true, true},     // a double-click or a drop
      {true, 1, true, true, false, false},   // nothing to read
      {true, 2, true, true, true, false},    // a command prompt's console
      {true, 3, true, true, true, false},    // a batch file run from one
      {true, 1, false, true, true, false},   // input redirected
      {true, 1, true, false, true, false},   // output redirected
      {true, 0, false, false, true, false},  // no console at all
      {false, 1, true, true, true, false},   // a task's or a program's child
      {false, 2, true, true, true, false},   // a command prompt's, again
  };
  for (const Case& c : cases) {
    EXPECT_EQ(waits_before_closing(c.explorer, c.processes, c.input, c.output,
                                   c.printed),
              c.waits)
        << c.explorer << " " << c.processes << " " << c.input << c.output
        << c.printed;
  }
}

}  // namespace
