// Writing an output file on POSIX systems.

#include "system/output_file.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "system/work_folder.h"

namespace {

// The folder part of path, with its trailing slash; "" for a bare name.
std::string folder_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Follows symbolic links at path, as an open would, so that the file they
// lead to is the one replaced. False for a loop of links (errno ELOOP), or
// a link that cannot be read.
bool resolve_links(const char* path, std::string* target) {
  std::string current = path;
  for (int hops = 0; hops <= 40; ++hops) {
    struct stat st;
    if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      *target = current;
      return true;
    }
    std::vector<char> link(st.st_size > 0 ? st.st_size + 1 : 256);
    ssize_t length;
    while ((length = readlink(current.c_str(), link.data(), link.size())) >=
           static_cast<ssize_t>(link.size())) {
      link.resize(link.size() * 2);
    }
    if (length < 0) return false;
    const std::string next(link.data(), length);
    current = next[0] == '/' ? next : folder_of(current) + next;
  }
  errno = ELOOP;
  return false;
}

// Creates a new file beside target that nobody else has opened, with the
// permissions a plain create would give.
int create_temporary(const std::string& target, std::string* name) {
  const std::string stem = folder_of(target) + ".quorvel-" +
                           std::to_string(static_cast<long>(getpid())) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    *name = stem + std::to_string(attempt) + ".tmp";
    InterruptHold hold;
    const int fd =
        open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) set_partial_file(name->c_str());
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool write_all(int fd, const unsigned char* data, size_t size) {
  while (size > 0) {
    const size_t chunk = size < (size_t{1} << 30) ? size : (size_t{1} << 30);
    const ssize_t written = write(fd, data, chunk);
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = ENOSPC;  // nothing taken: no room
    if (written <= 0) return false;
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

bool is_symbolic_link(const char* path) {
  struct stat status;
  return lstat(path, &status) == 0 && S_ISLNK(status.st_mode);
}

bool output_target(const char* path, std::string* target, int* reason) {
  if (resolve_links(path, target)) return true;
  *reason = errno;
  return false;
}

OutputResult write_output_file(const char* path, const unsigned char* data,
                               size_t size, int* reason) {
  // The result, with errno as the failed call left it.
  const auto failed = [reason](OutputResult result) {
    if (reason != nullptr) *reason = errno;
    return result;
  };
  std::string target;
  if (!resolve_links(path, &target)) return failed(output_not_opened);

  struct stat existing;
  const bool replacing = lstat(target.c_str(), &existing) == 0;
  if (replacing) {
    // A rename would replace a folder's entry regardless of the file's own
    // permission, or a device or pipe by a plain file: refuse whatever an
    // open for writing would refuse, and anything that is not a plain file.
    if (!S_ISREG(existing.st_mode)) {
      errno = S_ISDIR(existing.st_mode) ? EISDIR : EINVAL;
      return failed(output_not_opened);
    }
    const int probe = open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (probe < 0) return failed(output_not_opened);
    close(probe);
  } else if (errno != ENOENT) {
    return failed(output_not_opened);
  }

  std::string temporary;
  const int fd = create_temporary(target, &temporary);
  if (fd < 0) return failed(output_not_opened);

  // Under a file size limit the default action of SIGXFSZ kills the process
  // and leaves the temporary file behind; ignored, the write fails instead.
  struct sigaction ignore = {};
  struct sigaction previous;
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previous);

  int why = 0;  // errno of the first step that failed
  bool complete = write_all(fd, data, size);
  if (!complete) why = errno;
  if (replacing && fchmod(fd, existing.st_mode & 07777) != 0 && complete) {
    complete = false;
    why = errno;
  }
  if (close(fd) != 0 && complete) {
    complete = false;
    why = errno;
  }
  {
    InterruptHold hold;
    if (complete && rename(temporary.c_str(), target.c_str()) != 0) {
      complete = false;
      why = errno;
    }
    if (complete) clear_partial_file();
  }
  sigaction(SIGXFSZ, &previous, nullptr);
  if (!complete) {
    InterruptHold hold;
    unlink(temporary.c_str());
    clear_partial_file();
    errno = why;
    return failed(output_incomplete);
  }
  return output_written;
}
