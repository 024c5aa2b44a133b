// The run's private folder and interrupt clean-up on Windows.

#include "system/work_folder.h"

#include <windows.h>

#include <string>
#include <vector>

#include "system/wide_text.h"

namespace {

// The console's control handler runs on a thread of its own while the
// conversion goes on: the lock keeps it from reading these mid-change.
CRITICAL_SECTION lock;
bool lock_ready = false;
std::wstring folder_wide;
std::string folder_text;
std::wstring partial_wide;

void ensure_lock() {
  if (!lock_ready) {
    InitializeCriticalSection(&lock);
    lock_ready = true;
  }
}

// The library and the tool write their files flat in the folder.
bool remove_folder(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = folder + L"\\" + name;
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileW(path.c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  return RemoveDirectoryW(folder.c_str()) != 0 ||
         GetLastError() == ERROR_FILE_NOT_FOUND;
}

BOOL WINAPI on_control(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT &&
      event != CTRL_CLOSE_EVENT) {
    return FALSE;
  }
  EnterCriticalSection(&lock);
  // The converters the library started get the same event and end; their
  // files can be removed once they have closed them.
  if (!partial_wide.empty()) DeleteFileW(partial_wide.c_str());
  if (!folder_wide.empty()) {
    for (int attempt = 0; attempt < 40 && !remove_folder(folder_wide);
         ++attempt) {
      Sleep(50);
    }
  }
  // Ends the process as an unhandled Ctrl-C would, with the lock held so
  // that nothing new is written meanwhile.
  ExitProcess(STATUS_CONTROL_C_EXIT);
}

// The library takes narrow names in the ANSI code page; the 8.3 form of a
// folder whose long name the code page cannot spell usually can.
std::string ansi_name(const std::wstring& path) {
  std::string name = ansi_from_wide(path);
  if (!name.empty()) return name;
  const DWORD size = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (size == 0) return std::string();
  std::vector<wchar_t> short_path(size);
  if (GetShortPathNameW(path.c_str(), short_path.data(), size) == 0) {
    return std::string();
  }
  return ansi_from_wide(short_path.data());
}

}  // namespace

InterruptHold::InterruptHold() {
  ensure_lock();
  EnterCriticalSection(&lock);
}

InterruptHold::~InterruptHold() { LeaveCriticalSection(&lock); }

bool make_work_folder() {
  wchar_t base[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, base);
  if (length == 0 || length > MAX_PATH) return false;
  // The user's own temporary folder; the name carries the process and a
  // random number, and the create fails rather than open what is there.
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  InterruptHold hold;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::wstring folder =
        std::wstring(base) + L"quorvel-" +
        std::to_wstring(GetCurrentProcessId()) + L"-" +
        std::to_wstring((counter.QuadPart + attempt * 7919) & 0xFFFFFF);
    if (CreateDirectoryW(folder.c_str(), nullptr)) {
      folder_wide = folder;
      folder_text = utf8_from_wide(folder.c_str());
      return true;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
  }
  return false;
}

const std::string& work_folder() { return folder_text; }

std::string work_folder_for_library() {
  const std::string name = ansi_name(folder_wide);
  // '<' cannot be in a Windows name: the library's writes then fail rather
  // than go to a shared folder.
  return name.empty() ? "<no temporary folder>" : name;
}

void remove_work_folder() {
  if (folder_wide.empty()) return;
  InterruptHold hold;
  remove_folder(folder_wide);
  folder_wide.clear();
  folder_text.clear();
}

void clean_up_on_interrupt() {
  ensure_lock();
  SetConsoleCtrlHandler(on_control, TRUE);
}

void set_partial_file(const char* path) { partial_wide = wide_from_utf8(path); }

void clear_partial_file() { partial_wide.clear(); }

// The job object run_program puts the child in ends it with this process.
void set_running_child(long) {}

void clear_running_child() {}
