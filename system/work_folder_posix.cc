// The run's private folder and interrupt clean-up on POSIX systems.

#include "system/work_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// What the signal handler reads: fixed buffers, since it may neither
// allocate nor touch a std::string that the interrupted code is changing.
char folder_path[4096];
volatile sig_atomic_t folder_made = 0;
char partial_path[4096];
volatile sig_atomic_t partial_set = 0;
pid_t child_process = 0;
volatile sig_atomic_t child_set = 0;

const int cleaned_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

std::string folder_text;

void block_signals(sigset_t* previous) {
  sigset_t all;
  sigemptyset(&all);
  for (int signal_number : cleaned_signals) sigaddset(&all, signal_number);
  sigprocmask(SIG_BLOCK, &all, previous);
}

// Only async-signal-safe calls: the directory is read with the raw system
// call, since opendir allocates. The library writes its files flat in the
// folder, and so does the tool.
void remove_folder_from_handler() {
  const int folder = open(folder_path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    alignas(8) char entries[8192];
    long length;
    bool removed_any = true;
    // Removing entries while reading can skip some: read again until a
    // pass finds nothing left to remove.
    while (removed_any) {
      removed_any = false;
      lseek(folder, 0, SEEK_SET);
      while ((length = syscall(SYS_getdents64, folder, entries,
                               sizeof entries)) > 0) {
        for (long at = 0; at < length;) {
          const char* entry = entries + at;
          unsigned short record;
          std::memcpy(&record, entry + 16, sizeof record);
          const char* name = entry + 19;
          if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0 &&
              unlinkat(folder, name, 0) == 0) {
            removed_any = true;
          }
          at += record;
        }
      }
    }
    close(folder);
  }
  rmdir(folder_path);
}

// The child asked to end (ImageMagick then removes its own temporary
// files), given two seconds, then killed; either way reaped.
void end_child_from_handler() {
  kill(child_process, SIGTERM);
  for (int wait = 0; wait < 200; ++wait) {
    if (waitpid(child_process, nullptr, WNOHANG) != 0) return;
    const timespec pause = {0, 10 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
  kill(child_process, SIGKILL);
  waitpid(child_process, nullptr, 0);
}

void on_interrupt(int signal_number) {
  if (child_set) end_child_from_handler();
  if (partial_set) unlink(partial_path);
  if (folder_made) remove_folder_from_handler();
  // End as the signal would have ended the process, so that the shell and
  // the batch loop see an interrupt.
  signal(signal_number, SIG_DFL);
  sigset_t this_one;
  sigemptyset(&this_one);
  sigaddset(&this_one, signal_number);
  sigprocmask(SIG_UNBLOCK, &this_one, nullptr);
  raise(signal_number);
  _exit(128 + signal_number);
}

}  // namespace

InterruptHold::InterruptHold() { block_signals(nullptr); }

InterruptHold::~InterruptHold() {
  sigset_t all;
  sigemptyset(&all);
  for (int signal_number : cleaned_signals) sigaddset(&all, signal_number);
  sigprocmask(SIG_UNBLOCK, &all, nullptr);
}

namespace {

bool make_folder_in(std::string base) {
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  const std::string folder = base + "/quorvel-XXXXXX";
  if (folder.size() >= sizeof folder_path) return false;
  InterruptHold hold;
  std::memcpy(folder_path, folder.c_str(), folder.size() + 1);
  // mkdtemp makes the folder with mode 0700 under a random name.
  if (mkdtemp(folder_path) == nullptr) return false;
  folder_made = 1;
  folder_text = folder_path;
  return true;
}

}  // namespace

bool make_work_folder() {
  const char* base = getenv("TMPDIR");
  if (base != nullptr && base[0] == '/' && make_folder_in(base)) return true;
  return make_folder_in("/tmp");
}

const std::string& work_folder() { return folder_text; }

std::string work_folder_for_library() { return folder_text; }

void remove_work_folder() {
  if (!folder_made) return;
  InterruptHold hold;
  std::error_code ignored;
  std::filesystem::remove_all(folder_text, ignored);
  folder_made = 0;
  folder_text.clear();
}

void clean_up_on_interrupt() {
  for (int signal_number : cleaned_signals) {
    struct sigaction current;
    sigaction(signal_number, nullptr, &current);
    // A run started with the signal ignored (nohup, a background job of a
    // shell without job control) keeps ignoring it.
    if (current.sa_handler == SIG_IGN) continue;
    struct sigaction action = {};
    action.sa_handler = on_interrupt;
    sigemptyset(&action.sa_mask);
    for (int other : cleaned_signals) sigaddset(&action.sa_mask, other);
    sigaction(signal_number, &action, nullptr);
  }
}

void set_partial_file(const char* path) {
  const size_t length = std::strlen(path);
  if (length >= sizeof partial_path) return;
  std::memcpy(partial_path, path, length + 1);
  partial_set = 1;
}

void clear_partial_file() { partial_set = 0; }

void set_running_child(long process) {
  child_process = static_cast<pid_t>(process);
  child_set = 1;
}

void clear_running_child() { child_set = 0; }
