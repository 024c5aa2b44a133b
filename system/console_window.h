#ifndef QUORVEL_SYSTEM_CONSOLE_WINDOW_H_
#define QUORVEL_SYSTEM_CONSOLE_WINDOW_H_

// A program started from Explorer, by a double-click or a picture dropped
// on it, has a console window of its own that closes the moment it ends,
// with whatever it printed. Such a program waits for a key first. Any
// other program's child may have a console of its own too (a scheduled
// task, a service, a launcher), and nobody there to press a key: it never
// waits.

// Whether to wait: only where Explorer started the program, the console is
// the program's alone (console_processes is 1: no command prompt or batch
// file shares it, so their output and statuses never change), both
// standard input and output are that console, and something was printed
// there to read.
bool waits_before_closing(bool started_by_explorer, int console_processes,
                          bool input_is_console, bool output_is_console,
                          bool printed);

// On Windows, waits for a key where waits_before_closing says so, with the
// window's title saying so (a line would scroll what was drawn up and
// away); elsewhere does nothing.
void wait_if_window_closes();

#endif  // QUORVEL_SYSTEM_CONSOLE_WINDOW_H_
