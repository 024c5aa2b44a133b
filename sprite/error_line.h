#ifndef QUORVEL_SPRITE_ERROR_LINE_H_
#define QUORVEL_SPRITE_ERROR_LINE_H_

// Writes "Quorvel.exe ERROR: <message>" and a newline to standard error.
void print_error_line(const char* message);

// Whether the run has reported a failure on standard error, by an error
// line or by the image library's own report (see note_error_reported).
bool error_reported();
void note_error_reported();

#endif  // QUORVEL_SPRITE_ERROR_LINE_H_
