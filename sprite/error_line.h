#ifndef QUORVEL_SPRITE_ERROR_LINE_H_
#define QUORVEL_SPRITE_ERROR_LINE_H_

// Writes "Quorvel.exe ERROR: <message>" and a newline to standard error.
void print_error_line(const char* message);

#endif  // QUORVEL_SPRITE_ERROR_LINE_H_
