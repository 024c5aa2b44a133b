#ifndef QUORVEL_APP_GUARDED_RUN_H_
#define QUORVEL_APP_GUARDED_RUN_H_

// Runs body(argc, argv) and returns its exit status; an exception that
// leaves it becomes a status too, with an error line unless the run has
// already reported its failure.
int run_guarded(int (*body)(int, char**), int argc, char** argv);

#endif  // QUORVEL_APP_GUARDED_RUN_H_
