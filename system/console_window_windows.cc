// Waiting for a key in a console window of the program's own.

#include "system/console_window.h"

#include <windows.h>

#include <string>

#include "system/lines.h"
#include "system/wide_text.h"

void wait_if_window_closes() {
  DWORD processes[2];
  const DWORD count = GetConsoleProcessList(processes, 2);
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  const bool input_is_console =
      input != INVALID_HANDLE_VALUE && GetConsoleMode(input, &mode);
  const bool output_is_console =
      output != INVALID_HANDLE_VALUE && GetConsoleMode(output, &mode);
  // A console of its own starts with the cursor at the top left: anything
  // printed, to standard output or error, has moved it.
  CONSOLE_SCREEN_BUFFER_INFO screen;
  const bool printed =
      output_is_console && GetConsoleScreenBufferInfo(output, &screen) &&
      (screen.dwCursorPosition.X != 0 || screen.dwCursorPosition.Y != 0);
  if (!waits_before_closing(static_cast<int>(count), input_is_console,
                            output_is_console, printed)) {
    return;
  }
  const std::wstring line = L"\r\n" + wide_from_utf8(line_press_a_key);
  DWORD written = 0;
  WriteConsoleW(output, line.c_str(), static_cast<DWORD>(line.size()), &written,
                nullptr);
  FlushConsoleInputBuffer(input);
  INPUT_RECORD record;
  DWORD read = 0;
  while (ReadConsoleInputW(input, &record, 1, &read) && read == 1) {
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) break;
  }
}
