#ifndef QUORVEL_SYSTEM_WORK_FOLDER_H_
#define QUORVEL_SYSTEM_WORK_FOLDER_H_

#include <string>

// A folder of the run's own in the system's temporary folder, created for
// this user alone under a name nobody can guess: the image library's
// temporary files (always the same names, from a fixed seed) and a
// decompressed input go there, so that parallel runs never share a file and
// nobody can plant a link where they are written. Returns false when it
// cannot be made.
bool make_work_folder();

// The folder, UTF-8; empty until made.
const std::string& work_folder();

// The folder as the image library is to be given it: on Windows in the
// ANSI code page, which is all the library's file calls take.
std::string work_folder_for_library();

// Removes the folder and everything in it.
void remove_work_folder();

// From here on, Ctrl-C and termination signals (on Windows the console's
// Ctrl-C, Ctrl-Break and close) remove the work folder and the partial
// output file before the process ends as the signal would end it.
void clean_up_on_interrupt();

// The outside program the run is waiting on (POSIX: its process id), which
// an interrupt ends too, before the work folder it writes in goes: a
// termination signal reaches this process alone, not its process group as
// Ctrl-C does. Set with signals held off (an InterruptHold) from before the
// program starts. On Windows the program is in a job that ends with this
// process, and these do nothing.
void set_running_child(long process);
void clear_running_child();

// The output file's temporary file while it is written: removed on an interrupt.
// Called with signals held off (an InterruptHold) around its creation
// and its rename, so that no interrupt falls between the file and its name.
void set_partial_file(const char* path);
void clear_partial_file();

// Holds interrupts off for as long as it lives.
class InterruptHold {
 public:
  InterruptHold();
  ~InterruptHold();
  InterruptHold(const InterruptHold&) = delete;
  InterruptHold& operator=(const InterruptHold&) = delete;
};

#endif  // QUORVEL_SYSTEM_WORK_FOLDER_H_
