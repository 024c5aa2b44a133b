// Running a program on POSIX systems.

#include "system/run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include "system/work_folder.h"

extern char** environ;

namespace {

struct SpawnActions {
  posix_spawn_file_actions_t actions;
  SpawnActions() { posix_spawn_file_actions_init(&actions); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
};

// The child starts with no signal held off, whatever this process holds.
struct SpawnAttributes {
  // Destroyed on each return from run_program, the early ones included.
  posix_spawnattr_t attributes;
  SpawnAttributes() {
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    // The mask counts only with this flag. Without it the child would inherit the signals held off
    // around posix_spawn, and the SIGTERM an interrupt sends it would stay pending.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes); }
};

// Seconds on the monotonic clock, so that setting the system's time neither shortens nor stretches
// the limit.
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
  // These pointers borrow from program and arguments, which outlive the spawn.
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
  SpawnAttributes attributes;
  pid_t child = 0;
  {
    // No interrupt between the child's start and its being known.
    InterruptHold hold;
    if (posix_spawn(&child, program.c_str(), &spawn.actions,
                    &attributes.attributes, argv.data(), environ) != 0) {
      return run_failed;
    }
    set_running_child(child);
  }

  const double deadline = now() + seconds;
  for (;;) {
    int status = 0;
    pid_t done;
    {
      // Nor between its end and its being forgotten.
      InterruptHold hold;
      // 0 means still running. Once reaped, its process id may go to another process, so the
      // handler must not find it still set.
      done = waitpid(child, &status, WNOHANG);
      if (done != 0) clear_running_child();
    }
    if (done == child) {
      // A child ended by a signal has no exit status and counts as failed.
      return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? run_succeeded
                                                           : run_failed;
    }
    if (done < 0) return run_failed;
    // Checked after waitpid, so a child that ended during the last pause is judged by its status,
    // even past the deadline.
    if (now() > deadline) {
      InterruptHold hold;
      kill(child, SIGKILL);
      // SIGKILL cannot be caught or ignored; this wait reaps the child, so no zombie stays.
      waitpid(child, nullptr, 0);
      clear_running_child();
      return run_timed_out;
    }
    // 5 ms between looks, with no hold alive, so interrupts get through here.
    const timespec pause = {0, 5 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
}
