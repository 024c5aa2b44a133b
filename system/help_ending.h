#ifndef QUORVEL_SYSTEM_HELP_ENDING_H_
#define QUORVEL_SYSTEM_HELP_ENDING_H_

#include <string>

// The end of quorvel-view's and quorvel-fit's help, after "help, -h or
// --help", in each system's words: Windows takes /? too and has README.txt
// beside the program, elsewhere the manual page is NAME's. break_line puts
// the pointer to README.txt on a line of its own, for a help whose last
// line would be too long for it.
std::string help_ending(const char* program, bool break_line);

#endif  // QUORVEL_SYSTEM_HELP_ENDING_H_
