// Standard output as a Windows console, drawn through the console's own
// calls, or redirected.

#include "system/terminal.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "system/wide_text.h"

namespace {

// The console's screen buffer as the run found it, its colours among them.
struct Console {
  HANDLE handle = INVALID_HANDLE_VALUE;
  bool present = false;
  CONSOLE_SCREEN_BUFFER_INFO info = {};
};

const Console& console() {
  static const Console found = [] {
    Console c;
    c.handle = GetStdHandle(STD_OUTPUT_HANDLE);
    c.present = GetConsoleScreenBufferInfo(c.handle, &c.info) != 0;
    return c;
  }();
  return found;
}

}  // namespace

// Rows as wide as the buffer would wrap into the next line.
int terminal_columns() {
  return console().present ? console().info.dwSize.X : 0;
}

bool output_is_console() { return console().present; }

void write_to_console(unsigned char attribute, const std::string& text) {
  const std::wstring wide = wide_from_utf8(text.c_str());
  SetConsoleTextAttribute(console().handle, attribute);
  DWORD written = 0;
  WriteConsoleW(console().handle, wide.c_str(), static_cast<DWORD>(wide.size()),
                &written, nullptr);
}

void end_console_row(bool filled_line) {
  const HANDLE handle = console().handle;
  SetConsoleTextAttribute(handle, console().info.wAttributes);
  // A row that filled the line may have moved the cursor to the next.
  CONSOLE_SCREEN_BUFFER_INFO now;
  if (filled_line && GetConsoleScreenBufferInfo(handle, &now) &&
      now.dwCursorPosition.X == 0) {
    return;
  }
  DWORD written = 0;
  WriteConsoleW(handle, L"\r\n", 2, &written, nullptr);
}

void set_binary_output() { _setmode(_fileno(stdout), _O_BINARY); }

bool error_is_watched() {
  const char* ci = std::getenv("CI");
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0 &&
         (ci == nullptr || *ci == '\0');
}
