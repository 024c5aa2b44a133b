#ifndef QUORVEL_SYSTEM_CONSOLE_WINDOW_H_
#define QUORVEL_SYSTEM_CONSOLE_WINDOW_H_

// A program started from Explorer, or by a picture dropped on it, has a
// console window of its own that closes the moment it ends, with whatever
// it printed. Such a program waits for a key first.

// Whether to wait: only where the console is the program's alone
// (console_processes is 1: no command prompt or batch file shares it, so
// their output and statuses never change), both standard input and output
// are that console, and something was printed there to read.
bool waits_before_closing(int console_processes, bool input_is_console,
                          bool output_is_console, bool printed);

// On Windows, waits for a key where waits_before_closing says so, after a
// line that says so; elsewhere does nothing.
void wait_if_window_closes();

#endif  // QUORVEL_SYSTEM_CONSOLE_WINDOW_H_
