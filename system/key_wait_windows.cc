// A console's keys at once, through its input mode and events.

#include "system/key_wait.h"

#include <windows.h>

#include <chrono>
#include <cstdio>

// mode is worth restoring only where console is true, that is, where the constructor managed to
// change it.
struct KeyWait::Saved {
  HANDLE input = INVALID_HANDLE_VALUE;
  bool console = false;
  DWORD mode = 0;
};

KeyWait::KeyWait() : saved_(new Saved) {
  saved_->input = GetStdHandle(STD_INPUT_HANDLE);
  // This call fails for a handle that is not a console, such as a redirected file, and console
  // then stays false.
  if (GetConsoleMode(saved_->input, &saved_->mode)) {
    // Ctrl-C comes as a key, not as a signal that ends the program.
    saved_->console = SetConsoleMode(
        saved_->input,
        saved_->mode &
            ~static_cast<DWORD>(ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT |
                                ENABLE_ECHO_INPUT));
  }
}

KeyWait::~KeyWait() {
  if (saved_->console) SetConsoleMode(saved_->input, saved_->mode);
  delete saved_;
}

bool KeyWait::watching() const { return saved_->console; }

bool KeyWait::key_within(int milliseconds) {
  using Clock = std::chrono::steady_clock;
  // Events that are not key presses use up time without extending it: each round waits only for
  // what is left until end.
  const Clock::time_point end =
      Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          end - Clock::now())
                          .count();
    if (left <= 0) return false;
    if (!saved_->console) {
      Sleep(static_cast<DWORD>(left));
      return false;
    }
    if (WaitForSingleObject(saved_->input, static_cast<DWORD>(left)) !=
        WAIT_OBJECT_0) {
      continue;
    }
    INPUT_RECORD record;
    DWORD read = 0;
    // The handle is signalled for mouse, focus and key release events as well. Each is taken out
    // here; left in the queue, it would end the next wait at once.
    if (!ReadConsoleInputW(saved_->input, &record, 1, &read) || read == 0) {
      continue;
    }
    // Key releases do not count, so letting go of a key pressed before the wait does not end it.
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) {
      return true;
    }
  }
}

void cursor_up(int rows) {
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (GetConsoleScreenBufferInfo(output, &info)) {
    COORD at = info.dwCursorPosition;
    at.X = 0;
    // Stops at the buffer's first row: from row 10 up 3 gives 7, from row 5 up 8 gives 0.
    at.Y = static_cast<SHORT>(at.Y > rows ? at.Y - rows : 0);
    SetConsoleCursorPosition(output, at);
    return;
  }
  // Reached where output has no screen buffer, for example when it is a pipe.
  if (rows > 0) std::printf("\x1b[%dA\r", rows);
}

void show_cursor(bool shown) {
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_CURSOR_INFO info;
  // Read first so that setting the visibility keeps the cursor's size.
  if (GetConsoleCursorInfo(output, &info)) {
    info.bVisible = shown ? TRUE : FALSE;
    SetConsoleCursorInfo(output, &info);
    return;
  }
  std::fputs(shown ? "\x1b[?25h" : "\x1b[?25l", stdout);
}
