#include "system/console_window.h"

#include <gtest/gtest.h>

namespace {

// A window of the program's own waits, and only then: a command prompt or
// a batch file shares the console, and redirected input or output is not
// a window at all.
TEST(ConsoleWindow, WaitsOnlyInAWindowOfItsOwnWithSomethingToRead) {
  struct Case {
    int processes;
    bool input, output, printed, waits;
  };
  const Case cases[] = {
      {1, true, true, true, true},     // started from Explorer, or a drop
      {1, true, true, false, false},   // nothing to read
      {2, true, true, true, false},    // a command prompt's console
      {3, true, true, true, false},    // a batch file run from one
      {1, false, true, true, false},   // input redirected
      {1, true, false, true, false},   // output redirected
      {0, false, false, true, false},  // no console at all
  };
  for (const Case& c : cases) {
    EXPECT_EQ(waits_before_closing(c.processes, c.input, c.output, c.printed),
              c.waits)
        << c.processes << " " << c.input << c.output << c.printed;
  }
}

}  // namespace
