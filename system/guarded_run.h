#ifndef QUORVEL_SYSTEM_GUARDED_RUN_H_
#define QUORVEL_SYSTEM_GUARDED_RUN_H_

#include <string>

// What a program says when its run ends by an exception.
struct LastWords {
  const char* prefix;     // its error lines' prefix, set before the run
  const char* no_memory;  // the line when memory ran out
  // The line for any other exception, given its text (null where it has
  // none).
  std::string (*failed)(const char* what);
};

// Runs body(argc, argv) and returns its exit status; an exception that
// leaves it becomes status 2 with its line from words, unless the run has
// already reported its failure (the image library's own report among
// them).
int run_guarded(int (*body)(int, char**), int argc, char** argv,
                const LastWords& words);

#endif  // QUORVEL_SYSTEM_GUARDED_RUN_H_
