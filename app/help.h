#ifndef QUORVEL_APP_HELP_H_
#define QUORVEL_APP_HELP_H_

// Writes the help text to standard output.
void print_help();

#endif  // QUORVEL_APP_HELP_H_
