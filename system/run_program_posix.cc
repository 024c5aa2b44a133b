// Running a program on POSIX systems.

#include "system/run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

extern char** environ;

namespace {

struct SpawnActions {
  posix_spawn_file_actions_t actions;
  SpawnActions() { posix_spawn_file_actions_init(&actions); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
};

double now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

}  // namespace

RunResult run_program(const std::string& program,
                      const std::vector<std::string>& arguments,
                      const std::string& folder, int seconds) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);

  SpawnActions spawn;
  for (int fd = 0; fd <= 2; ++fd) {
    posix_spawn_file_actions_addopen(&spawn.actions, fd, "/dev/null",
                                     fd == 0 ? O_RDONLY : O_WRONLY, 0);
  }
#if defined(__GLIBC__) || defined(__APPLE__)
  // Its files go to folder, not beside the user's.
  if (posix_spawn_file_actions_addchdir_np(&spawn.actions, folder.c_str()) !=
      0) {
    return run_failed;
  }
#else
  (void)folder;
#endif
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), &spawn.actions, nullptr, argv.data(),
                  environ) != 0) {
    return run_failed;
  }

  const double deadline = now() + seconds;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) {
      return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? run_succeeded
                                                           : run_failed;
    }
    if (done < 0) return run_failed;
    if (now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
      return run_timed_out;
    }
    const timespec pause = {0, 5 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
}
