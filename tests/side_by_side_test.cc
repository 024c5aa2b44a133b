#include "system/side_by_side.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <thread>
#include <vector>

namespace {

// Work that throws in one part: every other part still runs to its end,
// and the exception comes out of side_by_side, not std::terminate.
TEST(SideBySide, APartThatThrowsEndsTheWorkWithItsException) {
  for (const int throwing_at : {0, 50, 99}) {
    std::vector<std::atomic<int>> done(100);
    EXPECT_THROW(side_by_side(100,
                              [&](int first, int end) {
                                for (int i = first; i < end; ++i) {
                                  if (i == throwing_at) throw std::bad_alloc();
                                  ++done[i];
                                }
                              }),
                 std::bad_alloc)
        << throwing_at;
    // Only the rest of the throwing part is left undone: what comes before
    // it is done, and after it one run of undone indices, then done ones.
    for (int i = 0; i < throwing_at; ++i) EXPECT_EQ(done[i], 1) << i;
    EXPECT_EQ(done[throwing_at], 0);
    int i = throwing_at + 1;
    while (i < 100 && done[i] == 0) ++i;
    for (; i < 100; ++i) EXPECT_EQ(done[i], 1) << throwing_at << " " << i;
    if (std::thread::hardware_concurrency() > 1 && throwing_at == 0) {
      EXPECT_EQ(done[99], 1);  // another part's
    }
  }
}

TEST(SideBySide, EveryIndexOnce) {
  std::vector<std::atomic<int>> done(1000);
  side_by_side(1000, [&](int first, int end) {
    for (int i = first; i < end; ++i) ++done[i];
  });
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(done[i], 1) << i;
}

}  // namespace
