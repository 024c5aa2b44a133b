#ifndef QUORVEL_SYSTEM_ERROR_LINE_H_
#define QUORVEL_SYSTEM_ERROR_LINE_H_

#include <string>
#include <vector>

// The program's name in its error lines, set before its first line
// (run_guarded does).
void set_error_line_prefix(const char* prefix);

// Writes the prefix, message and a newline to standard error, as UTF-8; on
// a Windows console through the console's UTF-16 API instead.
void print_error_line(const char* message);

// Prints the error line of a failure handed back (hand_back, system/lines.h)
// and returns its status.
int print_failure(const std::string& line, int status);

// Writes line and a newline to standard error as print_error_line does,
// without the prefix: for a note on a run that succeeds.
void print_line(const char* line);

// Writes text to standard error as it is, no newline (a progress line).
void print_text(const char* text);

// While one lives, the lines this thread prints are kept in lines rather
// than written: work side by side prints them afterwards, in its order.
class LineCapture {
 public:
  LineCapture();
  ~LineCapture();
  LineCapture(const LineCapture&) = delete;
  LineCapture& operator=(const LineCapture&) = delete;
  std::vector<std::string> lines;

 private:
  std::vector<std::string>* outer_;
};

#if defined(_WIN32)
// The line as it goes to a Windows console.
std::wstring console_error_line(const char* message);
#endif

// Whether the run has reported a failure on standard error, by an error
// line or by the image library's own report (see note_error_reported).
bool error_reported();
void note_error_reported();

#endif  // QUORVEL_SYSTEM_ERROR_LINE_H_
