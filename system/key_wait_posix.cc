// A terminal's keys at once, through termios.

#include "system/key_wait.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

// terminal becomes true only once the changed mode is set, so the destructor puts back mode only
// where the constructor replaced it.
struct KeyWait::Saved {
  bool terminal = false;
  termios mode = {};
};

KeyWait::KeyWait() : saved_(new Saved) {
  if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved_->mode) == 0) {
    termios raw = saved_->mode;
    // No line editing, no echo, and Ctrl-C a key like any other.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
    // With both at 0 a read returns at once, even with nothing typed; the waiting is left to poll.
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    saved_->terminal = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
  }
}

KeyWait::~KeyWait() {
  if (saved_->terminal) tcsetattr(STDIN_FILENO, TCSANOW, &saved_->mode);
  delete saved_;
}

bool KeyWait::watching() const { return saved_->terminal; }

bool KeyWait::key_within(int milliseconds) {
  using Clock = std::chrono::steady_clock;
  // The end is fixed once, so a poll that a signal cuts short is repeated for the remaining time
  // only.
  const Clock::time_point end =
      Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          end - Clock::now())
                          .count();
    if (left <= 0) return false;
    if (!saved_->terminal) {
      usleep(static_cast<useconds_t>(left) * 1000);
      return false;
    }
    pollfd in = {STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&in, 1, static_cast<int>(left));
    if (ready > 0) {
      // One read takes up to 64 waiting bytes, so an arrow key's escape sequence counts as one
      // key.
      char key[64];
      if (read(STDIN_FILENO, key, sizeof key) > 0) return true;
    }
  }
}

void cursor_up(int rows) {
  // Terminals take a count of 0 as 1, so 0 must print nothing.
  if (rows > 0) std::printf("\x1b[%dA\r", rows);
}

void show_cursor(bool shown) {
  std::fputs(shown ? "\x1b[?25h" : "\x1b[?25l", stdout);
}
