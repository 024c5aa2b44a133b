#ifndef QUORVEL_SYSTEM_TERMINAL_H_
#define QUORVEL_SYSTEM_TERMINAL_H_

#include <string>

// Standard output as a terminal shows it.

// The columns of the terminal or console that standard output is, or 0
// when it is redirected or does not say.
int terminal_columns();

// Whether standard output is a Windows console, which draws colours from
// attributes set through its own calls rather than from escape codes in
// the text. Never elsewhere.
bool output_is_console();

// Writes text (UTF-8) to that console in the console attribute (foreground
// in the low four bits, background in the high four), in UTF-16 so that no
// code page matters.
void write_to_console(unsigned char attribute, const std::string& text);

// Ends a row on that console: its own colours again, then a line end,
// unless the row filled the line and the console has already moved on.
void end_console_row(bool filled_line);

// Whether standard error is a terminal or console a person watches: not
// redirected, and not under CI (the CI variable set), where a line that
// updates in place would only be noise.
bool error_is_watched();

// Standard output in binary, so that the bytes written are the bytes that
// arrive (a Windows program's text mode turns "\n" into "\r\n").
void set_binary_output();

#endif  // QUORVEL_SYSTEM_TERMINAL_H_
