#include "system/error_line.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>

#include "system/wide_text.h"
#endif

namespace {
const char* line_prefix = "";
std::atomic<bool> reported{false};
// Where this thread's lines are kept instead of written, if anywhere.
thread_local std::vector<std::string>* captured = nullptr;
}  // namespace

LineCapture::LineCapture() : outer_(captured) { captured = &lines; }

LineCapture::~LineCapture() { captured = outer_; }

void set_error_line_prefix(const char* prefix) { line_prefix = prefix; }

#if defined(_WIN32)

namespace {
std::wstring console_line(const char* line) {
  return wide_from_utf8(line) + L"\r\n";
}
}  // namespace

std::wstring console_error_line(const char* message) {
  return console_line((std::string(line_prefix) + message).c_str());
}

namespace {
// Writes wide to standard error where it is a console: false elsewhere.
bool write_to_error_console(const std::wstring& wide) {
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  DWORD written = 0;
  return error != INVALID_HANDLE_VALUE && GetConsoleMode(error, &mode) &&
         WriteConsoleW(error, wide.c_str(), static_cast<DWORD>(wide.size()),
                       &written, nullptr);
}
}  // namespace

void print_text(const char* text) {
  if (write_to_error_console(wide_from_utf8(text))) return;
  std::fputs(text, stderr);
  std::fflush(stderr);
}

void print_line(const char* line) {
  if (captured != nullptr) {
    captured->push_back(line);
    return;
  }
  // A console shows UTF-8 bytes in its own code page, garbling names
  // outside it: there the line goes in UTF-16. Redirected, it stays UTF-8.
  if (write_to_error_console(console_line(line))) return;
  std::fprintf(stderr, "%s\n", line);
}

#else

void print_text(const char* text) {
  std::fputs(text, stderr);
  std::fflush(stderr);
}

void print_line(const char* line) {
  if (captured != nullptr) {
    captured->push_back(line);
    return;
  }
  std::fprintf(stderr, "%s\n", line);
}

#endif

void print_error_line(const char* message) {
  print_line((std::string(line_prefix) + message).c_str());
  reported = true;
}

int print_failure(const std::string& line, int status) {
  print_error_line(line.c_str());
  return status;
}

bool error_reported() { return reported; }

void note_error_reported() { reported = true; }
