#ifndef QUORVEL_SYSTEM_SIDE_BY_SIDE_H_
#define QUORVEL_SYSTEM_SIDE_BY_SIDE_H_

#include <algorithm>
#include <cstdint>
#include <exception>
#include <thread>
#include <vector>

// Runs work(first, end) over [0, count) in parts side by side, one per
// processor (eight at most); where no more threads can be had, the rest
// runs here. Where work throws, every part still ends before the first
// part's exception (by order of the parts) is thrown again here.
template <typename Work>
void side_by_side(int count, const Work& work) {
  const int parts = static_cast<int>(
      std::max(1u, std::min({8u, std::thread::hardware_concurrency(),
                             static_cast<unsigned>(std::max(count, 1))})));
  const auto boundary = [count, parts](int i) {
    return static_cast<int>(static_cast<int64_t>(count) * i / parts);
  };
  // Each part's exception, in the order of the parts; the last one for the
  // parts left to run here.
  std::vector<std::exception_ptr> thrown(parts + 1);
  const auto run = [&work, &thrown](int part, int first, int end) {
    try {
      work(first, end);
    } catch (...) {
      thrown[part] = std::current_exception();
    }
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
