#ifndef QUORVEL_SYSTEM_RUN_PROGRAM_H_
#define QUORVEL_SYSTEM_RUN_PROGRAM_H_

#include <string>
#include <vector>

enum RunResult {
  run_succeeded,  // it ended with status 0
  run_failed,     // it could not start, or ended otherwise
  run_timed_out,  // it was still running after the limit, and was ended
};

// Runs the program at the absolute path program with arguments (each one
// argument as it is: no shell, no splitting, no quoting to get wrong), in
// folder, with standard input, output and error on the null device. Ends
// it once it has run for seconds.
RunResult run_program(const std::string& program,
                      const std::vector<std::string>& arguments,
                      const std::string& folder, int seconds);

#endif  // QUORVEL_SYSTEM_RUN_PROGRAM_H_
