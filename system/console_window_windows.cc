// Waiting for a key in a console window of the program's own.

#include "system/console_window.h"

#include <windows.h>
// After windows.h.
#include <tlhelp32.h>

#include <string>

#include "system/lines.h"
#include "system/wide_text.h"

namespace {

// Whether this process's parent is Explorer, which starts a program on a
// double-click or a drop. The parent's name is read from the system's list
// of processes; a parent that has gone counts as none.
bool started_by_explorer() {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  PROCESSENTRY32W entry;
  entry.dwSize = sizeof entry;
  const DWORD self = GetCurrentProcessId();
  DWORD parent = 0;
  for (BOOL more = Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ProcessID == self) {
      parent = entry.th32ParentProcessID;
      break;
    }
  }
  bool explorer = false;
  for (BOOL more = parent != 0 && Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ProcessID == parent) {
      explorer = lstrcmpiW(entry.szExeFile, L"explorer.exe") == 0;
      break;
    }
  }
  CloseHandle(snapshot);
  return explorer;
}

}  // namespace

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
  if (!waits_before_closing(started_by_explorer(), static_cast<int>(count),
                            input_is_console, output_is_console, printed)) {
    return;
  }
  SetConsoleTitleW(wide_from_utf8(line_press_a_key).c_str());
  FlushConsoleInputBuffer(input);
  INPUT_RECORD record;
  DWORD read = 0;
  while (ReadConsoleInputW(input, &record, 1, &read) && read == 1) {
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) break;
  }
}
