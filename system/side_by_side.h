#ifndef QUORVEL_SYSTEM_SIDE_BY_SIDE_H_
#define QUORVEL_SYSTEM_SIDE_BY_SIDE_H_

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

// Runs work(first, end) over [0, count) in parts side by side, one per
// processor (eight at most); where no more threads can be had, the rest
// runs here. work must not throw.
template <typename Work>
void side_by_side(int count, const Work& work) {
  const int parts = static_cast<int>(
      std::max(1u, std::min({8u, std::thread::hardware_concurrency(),
                             static_cast<unsigned>(std::max(count, 1))})));
  const auto boundary = [count, parts](int i) {
    return static_cast<int>(static_cast<int64_t>(count) * i / parts);
  };
  std::vector<std::thread> threads;
  int started_to = boundary(1);  // the parts up to here have a thread
  try {
    for (int i = 1; i < parts; ++i) {
      const int first = boundary(i);
      const int end = boundary(i + 1);
      threads.emplace_back([&work, first, end] { work(first, end); });
      started_to = end;
    }
  } catch (const std::system_error&) {
    // No more threads: the rest here.
  }
  work(0, boundary(1));
  for (std::thread& thread : threads) thread.join();
  if (started_to < count) work(started_to, count);
}

#endif  // QUORVEL_SYSTEM_SIDE_BY_SIDE_H_
