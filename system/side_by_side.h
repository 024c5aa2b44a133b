#ifndef QUORVEL_SYSTEM_SIDE_BY_SIDE_H_
#define QUORVEL_SYSTEM_SIDE_BY_SIDE_H_

#include <algorithm>
#include <cstdint>
#include <exception>
#include <thread>
#include <vector>

// The processors this process may run on: its affinity mask's, not the
// machine's count. 1 at least.
int usable_processors();

// Whether this thread is a part of work side by side already: work inside
// it then runs in one part, so that parts do not multiply.
bool inside_a_part();
void set_inside_a_part(bool inside);

// Runs work(first, end) over [0, count) in parts side by side, one per
// usable processor (eight at most), or in one part inside a part; where
// no more threads can be had, the rest runs here. Where work throws, every
// part still ends before the first part's exception (by order of the
// parts) is thrown again here.
template <typename Work>
void side_by_side(int count, const Work& work) {
  const int parts =
      inside_a_part()
          ? 1
          : std::max(1, std::min({8, usable_processors(), std::max(count, 1)}));
  const auto boundary = [count, parts](int i) {
    return static_cast<int>(static_cast<int64_t>(count) * i / parts);
  };
  // Each part's exception, in the order of the parts; the last one for the
  // parts left to run here.
  std::vector<std::exception_ptr> thrown(parts + 1);
  const auto run = [&work, &thrown, parts](int part, int first, int end) {
    const bool was_inside = inside_a_part();
    if (parts > 1) set_inside_a_part(true);
    try {
      work(first, end);
    } catch (...) {
      thrown[part] = std::current_exception();
    }
    set_inside_a_part(was_inside);
  };
  std::vector<std::thread> threads;
  threads.reserve(parts - 1);
  int started_to = boundary(1);  // the parts up to here have a thread
  try {
    for (int i = 1; i < parts; ++i) {
      const int first = boundary(i);
      const int end = boundary(i + 1);
      threads.emplace_back(run, i, first, end);
      started_to = end;
    }
  } catch (const std::exception&) {
    // No more threads: the rest here.
  }
  run(0, 0, boundary(1));
  for (std::thread& thread : threads) thread.join();
  if (started_to < count) run(parts, started_to, count);
  for (const std::exception_ptr& e : thrown) {
    if (e) std::rethrow_exception(e);
  }
}

#endif  // QUORVEL_SYSTEM_SIDE_BY_SIDE_H_
