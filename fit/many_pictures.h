#ifndef QUORVEL_FIT_MANY_PICTURES_H_
#define QUORVEL_FIT_MANY_PICTURES_H_

#include <functional>
#include <string>
#include <vector>

// Runs job(i) for every i from 0 to count - 1, side by side on the
// processors the process may use, and prints each job's lines in the order
// of the jobs, whichever ends first; where standard error is a terminal a
// person watches and the run takes more than about a second, one progress
// line that updates in place (done, of all, and name(i) of the job at
// hand), gone at the end. Returns each job's status.
std::vector<int> run_in_order(int count, const std::function<int(int)>& job,
                              const std::function<std::string(int)>& name);

#endif  // QUORVEL_FIT_MANY_PICTURES_H_
