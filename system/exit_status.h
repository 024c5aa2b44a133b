#ifndef QUORVEL_SYSTEM_EXIT_STATUS_H_
#define QUORVEL_SYSTEM_EXIT_STATUS_H_

// The exit statuses, as the manual page lists them.
enum ExitStatus {
  exit_success = 0,
  // The argument was refused, the output file could not be written, or the
  // image is too large for a sprite.
  exit_failure = 1,
  // The image could not be read: not a file, damaged, refused, the image
  // library failed, or memory ran out.
  exit_image_failure = 2,
};

#endif  // QUORVEL_SYSTEM_EXIT_STATUS_H_
