// Running a program on Windows.

#include "system/run_program.h"

#include <windows.h>

#include "system/wide_text.h"

namespace {

// One argument as the C runtime's command-line parser gives it back:
// quoted, with the backslashes before a quote doubled.
void append_argument(const std::wstring& argument, std::wstring* line) {
  if (!line->empty()) line->push_back(L' ');
  line->push_back(L'"');
  size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    line->append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    line->push_back(c);
  }
  line->append(2 * backslashes, L'\\');
  line->push_back(L'"');
}

}  // namespace

RunResult run_program(const std::string& program,
                      const std::vector<std::string>& arguments,
                      const std::string& folder, int seconds) {
  const std::wstring path = wide_from_utf8(program.c_str());
  std::wstring line;
  append_argument(path, &line);
  for (const std::string& argument : arguments) {
    append_argument(wide_from_utf8(argument.c_str()), &line);
  }

  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  const HANDLE null = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                  OPEN_EXISTING, 0, nullptr);
  if (null == INVALID_HANDLE_VALUE) return run_failed;
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = startup.hStdOutput = startup.hStdError = null;
  PROCESS_INFORMATION process = {};
  const std::wstring wide_folder = wide_from_utf8(folder.c_str());
  // Started held, so that it is in the job before it runs at all.
  const BOOL started =
      CreateProcessW(path.c_str(), &line[0], nullptr, nullptr, TRUE,
                     CREATE_NO_WINDOW | CREATE_SUSPENDED, nullptr,
                     wide_folder.c_str(), &startup, &process);
  CloseHandle(null);
  if (!started) return run_failed;
  // A job that ends the child when its last handle, this process's, closes:
  // if this process is ended (the task manager, a supervisor), so is the
  // child. Where the job cannot be had (Windows before 8 inside another
  // job), the child runs without one, as before.
  const HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (job != nullptr) {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags =
        JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits,
                            sizeof limits);
    AssignProcessToJobObject(job, process.hProcess);
  }
  ResumeThread(process.hThread);
  CloseHandle(process.hThread);

  RunResult result = run_failed;
  if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(seconds) *
                                                1000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
    result = run_timed_out;
  } else {
    DWORD status = 1;
    if (GetExitCodeProcess(process.hProcess, &status) && status == 0) {
      result = run_succeeded;
    }
  }
  CloseHandle(process.hProcess);
  if (job != nullptr) CloseHandle(job);
  return result;
}
