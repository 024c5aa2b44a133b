#include "system/guarded_run.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "app/last_words.h"
#include "system/error_line.h"

namespace {

int throws_unexpected(int, char**) { throw std::runtime_error("lost"); }
int throws_bad_alloc(int, char**) { throw std::bad_alloc(); }
int reports_then_throws(int, char**) {
  note_error_reported();  // as after the image library's own report
  throw std::runtime_error("reported");
}

// Each case in a process of its own: whether a failure was reported stays
// set for the rest of a run.
TEST(GuardedRun, UnexpectedExceptionGetsALine) {
  EXPECT_EXIT(
      {
        const int status =
            run_guarded(throws_unexpected, 0, nullptr, quorvel_last_words);
        std::exit(status);
      },
      testing::ExitedWithCode(2),
      "^Quorvel.exe ERROR: The conversion failed unexpectedly.\n$");
}

TEST(GuardedRun, OutOfMemoryGetsItsLine) {
  EXPECT_EXIT(
      std::exit(run_guarded(throws_bad_alloc, 0, nullptr, quorvel_last_words)),
      testing::ExitedWithCode(2),
      "^Quorvel.exe ERROR: Not enough memory to convert the image.\n$");
}

TEST(GuardedRun, AReportedFailureGetsNoSecondLine) {
  EXPECT_EXIT(std::exit(run_guarded(reports_then_throws, 0, nullptr,
                                    quorvel_last_words)),
              testing::ExitedWithCode(2), "^$");
}

}  // namespace
