// Writing an output file on Windows.

#include "system/output_file.h"

#include <windows.h>

#include <cerrno>
#include <string>
#include <vector>

#include "system/wide_text.h"
#include "system/work_folder.h"

namespace {

// The folder part of path, with its trailing separator; "" for a bare name.
std::wstring folder_of(const std::wstring& path) {
  const size_t separator = path.find_last_of(L"\\/:");
  return separator == std::wstring::npos ? std::wstring()
                                         : path.substr(0, separator + 1);
}

// Where an existing file at path really is, through any links, as an open
// would find it; "" when it cannot be asked.
std::wstring final_path(HANDLE file) {
  const DWORD size = GetFinalPathNameByHandleW(file, nullptr, 0, 0);
  if (size == 0) return std::wstring();
  std::vector<wchar_t> name(size + 1);
  if (GetFinalPathNameByHandleW(file, name.data(), size + 1, 0) == 0) {
    return std::wstring();
  }
  return std::wstring(name.data());
}

HANDLE create_temporary(const std::wstring& target, std::wstring* name) {
  const std::wstring stem = folder_of(target) + L".quorvel-" +
                            std::to_wstring(GetCurrentProcessId()) + L"-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    *name = stem + std::to_wstring(attempt) + L".tmp";
    InterruptHold hold;
    // Shared for deletion only, so that Ctrl-C can remove it while open.
    const HANDLE file =
        CreateFileW(name->c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      set_partial_file(utf8_from_wide(name->c_str()).c_str());
    }
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
      return file;
    }
  }
  return INVALID_HANDLE_VALUE;
}

// The system's error as the C runtime's errno names it, for the same
// reasons everywhere; 0 for one it has no name for.
int errno_from(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT: return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_INVALID_NAME: return EINVAL;
    case ERROR_DIRECTORY: return ENOTDIR;
    default: return 0;
  }
}

bool write_all(HANDLE file, const unsigned char* data, size_t size) {
  while (size > 0) {
    const DWORD chunk =
        size < (DWORD{1} << 30) ? static_cast<DWORD>(size) : (DWORD{1} << 30);
    DWORD written = 0;
    if (!WriteFile(file, data, chunk, &written, nullptr) || written == 0) {
      return false;
    }
    data += written;
    size -= written;
  }
  return true;
}

}  // namespace

bool is_symbolic_link(const char* path) {
  const std::wstring wide = wide_from_utf8(path);
  if (wide.empty()) return false;
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool output_target(const char* path, std::string* target, int* reason) {
  const std::wstring wide = wide_from_utf8(path);
  if (wide.empty()) {
    *reason = errno_from(ERROR_INVALID_NAME);
    return false;
  }
  *target = path;
  // Opened for its attributes alone, to see through a link to the file.
  const HANDLE existing =
      CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (existing != INVALID_HANDLE_VALUE) {
    const std::wstring real = final_path(existing);
    CloseHandle(existing);
    if (!real.empty()) *target = utf8_from_wide(real.c_str());
  }
  return true;
}

OutputResult write_output_file(const char* path, const unsigned char* data,
                               size_t size, int* reason) {
  // The result, with the error the failed call left.
  const auto failed = [reason](OutputResult result, DWORD error) {
    if (reason != nullptr) *reason = errno_from(error);
    return result;
  };
  std::wstring target = wide_from_utf8(path);
  if (target.empty()) return failed(output_not_opened, ERROR_INVALID_NAME);

  // What a direct open for writing refuses (a folder, a read-only or locked
  // file) is refused; a link is followed to the file it names.
  const HANDLE existing =
      CreateFileW(target.c_str(), GENERIC_WRITE,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (existing != INVALID_HANDLE_VALUE) {
    const std::wstring real = final_path(existing);
    CloseHandle(existing);
    if (!real.empty()) target = real;
  } else if (GetLastError() != ERROR_FILE_NOT_FOUND) {
    return failed(output_not_opened, GetLastError());
  }

  std::wstring temporary;
  const HANDLE file = create_temporary(target, &temporary);
  if (file == INVALID_HANDLE_VALUE) {
    return failed(output_not_opened, GetLastError());
  }
  DWORD why = 0;  // the error of the first step that failed
  bool complete = write_all(file, data, size);
  if (!complete) why = GetLastError();
  if (!CloseHandle(file) && complete) {
    complete = false;
    why = GetLastError();
  }
  InterruptHold hold;
  if (complete && !MoveFileExW(temporary.c_str(), target.c_str(),
                               MOVEFILE_REPLACE_EXISTING)) {
    complete = false;
    why = GetLastError();
  }
  clear_partial_file();
  if (!complete) {
    DeleteFileW(temporary.c_str());
    return failed(output_incomplete, why);
  }
  return output_written;
}
