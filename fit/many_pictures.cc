/*
 * Runs numbered jobs on worker threads while the calling thread prints their results in number
 * order. Workers draw numbers from one shared counter and leave status, captured lines and any
 * exception in that number's slot; a mutex and a condition variable tell the caller which slots
 * are done. Exceptions come out only after the threads are joined, as the workers use this
 * function's locals.
 */
#include "fit/many_pictures.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "fit/lines.h"
#include "system/error_line.h"
#include "system/side_by_side.h"
#include "system/terminal.h"

namespace {

using Clock = std::chrono::steady_clock;

// The progress line, where a person watches.
class Progress {
 public:
  explicit Progress(int total)
      : total_(total), watched_(error_is_watched()), start_(Clock::now()) {}

  // After about a second, and then ten times a second at most: a line
  // that changes faster cannot be read and costs the run.
  void show(int done, const std::string& at) {
    const Clock::time_point now = Clock::now();
    if (!watched_ || now - start_ < std::chrono::seconds(1) ||
        now - last_ < std::chrono::milliseconds(100)) {
      return;
    }
    last_ = now;
    clear();
    const std::string line = fill_line(line_progress, done, total_, at);
    print_text(line.c_str());
    shown_ = line.size();
  }

  void clear() {
    if (shown_ == 0) return;
    // Blanks cover the old line in full, so a shorter one after it leaves no tail.
    print_text(("\r" + std::string(shown_, ' ') + "\r").c_str());
    shown_ = 0;
  }

 private:
  int total_;
  bool watched_;
  Clock::time_point start_;
  Clock::time_point last_;
  size_t shown_ = 0;
};

}  // namespace

std::vector<int> run_in_order(int count, const std::function<int(int)>& job,
                              const std::function<std::string(int)>& name) {
  std::vector<int> statuses(count);
  std::vector<std::vector<std::string>> lines(count);
  std::vector<char> done(count, 0);
  std::vector<std::exception_ptr> thrown(count);
  std::mutex mutex;
  std::condition_variable ended;
  std::atomic<int> next{0};
  const auto work = [&] {
    set_inside_a_part(true);  // a picture's own work stays in one part
    // Each number goes to one worker. The counter ends past count: 3 jobs and 2 workers leave it
    // at 5, so readers clamp it.
    for (int i = next++; i < count; i = next++) {
      LineCapture capture;
      int status = 0;
      try {
        status = job(i);
      } catch (...) {
        // An exception leaving a thread would end the process. The job still counts as done, with
        // status 0, so the caller's wait ends.
        thrown[i] = std::current_exception();
      }
      std::lock_guard<std::mutex> lock(mutex);
      statuses[i] = status;
      lines[i] = std::move(capture.lines);
      done[i] = 1;
      ended.notify_all();
    }
  };
  std::vector<std::thread> threads;
  const int wanted = std::min(usable_processors(), count);
  try {
    for (int t = 0; t < wanted; ++t) threads.emplace_back(work);
  } catch (const std::exception&) {
    // No more threads: those there do it all.
  }
  if (threads.empty()) work();
  Progress progress(count);
  for (int i = 0; i < count; ++i) {
    std::unique_lock<std::mutex> lock(mutex);
    while (!done[i]) {
      const int at = std::min(next.load(), count - 1);
      lock.unlock();
      progress.show(i, name(std::max(i, std::min(at, count - 1))));
      lock.lock();
      // A notify sent while the lock was off is missed; the 100 ms limit bounds that wait and
      // keeps the progress line moving.
      ended.wait_for(lock, std::chrono::milliseconds(100));
    }
    const std::vector<std::string> printed = std::move(lines[i]);
    lock.unlock();
    if (!printed.empty()) progress.clear();
    for (const std::string& line : printed) print_line(line.c_str());
  }
  progress.clear();
  for (std::thread& thread : threads) thread.join();
  // The lowest job number's exception wins, whichever came first in time.
  for (const std::exception_ptr& e : thrown) {
    if (e) std::rethrow_exception(e);
  }
  return statuses;
}
