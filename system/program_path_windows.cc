// Where outside programs are found on Windows.

#include "system/program_path.h"

#include <windows.h>

#include <vector>

#include "system/wide_text.h"

namespace {

bool is_file(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Only absolute folders: a relative PATH entry such as "." is the working
// folder again.
bool is_absolute(const std::wstring& folder) {
  return (folder.size() >= 3 && folder[1] == L':' &&
          (folder[2] == L'\\' || folder[2] == L'/')) ||
         folder.compare(0, 2, L"\\\\") == 0;
}

std::wstring environment(const wchar_t* name) {
  const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return std::wstring();
  std::vector<wchar_t> value(size);
  GetEnvironmentVariableW(name, value.data(), size);
  return std::wstring(value.data());
}

std::wstring find_on_path(const std::wstring& program) {
  const std::wstring path = environment(L"PATH");
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(L';', start);
    if (end == std::wstring::npos) end = path.size();
    std::wstring folder = path.substr(start, end - start);
    if (folder.size() >= 2 && folder.front() == L'"' && folder.back() == L'"') {
      folder = folder.substr(1, folder.size() - 2);
    }
    if (is_absolute(folder)) {
      const std::wstring candidate = folder + L"\\" + program;
      if (is_file(candidate)) return candidate;
    }
    start = end + 1;
  }
  return std::wstring();
}

// ImageMagick's installer puts it in "Program Files\ImageMagick-<version>".
std::wstring find_imagemagick_install(const std::wstring& program) {
  const std::wstring root = environment(L"ProgramFiles");
  if (!is_absolute(root)) return std::wstring();
  WIN32_FIND_DATAW found;
  const HANDLE search =
      FindFirstFileW((root + L"\\ImageMagick*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return std::wstring();
  std::wstring result;
  do {
    const std::wstring candidate =
        root + L"\\" + found.cFileName + L"\\" + program;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
        is_file(candidate)) {
      result = candidate;
    }
  } while (result.empty() && FindNextFileW(search, &found));
  FindClose(search);
  return result;
}

// program on PATH, or for ImageMagick also where its installer puts it.
std::wstring find_wide(const std::wstring& name) {
  std::wstring found = find_on_path(name);
  if (found.empty() && name == L"magick.exe") {
    found = find_imagemagick_install(name);
  }
  return found;
}

}  // namespace

const char imagemagick_program[] = "magick";

std::string find_program(const char* program) {
  const std::string file = std::string(program) + ".exe";
  const std::wstring found = find_wide(std::wstring(file.begin(), file.end()));
  return found.empty() ? std::string() : utf8_from_wide(found.c_str());
}

// The library starts programs through the ANSI API: a path that the ANSI
// code page cannot spell cannot be used.
std::string library_program_path(const char* program) {
  const std::string file = std::string(program) + ".exe";
  const std::wstring name(file.begin(), file.end());
  const std::string found = ansi_from_wide(find_wide(name));
  // '<' and '>' are not allowed in Windows file names.
  return found.empty() ? "<" + file + " not found on PATH>" : found;
}

// The library starts its programs on Windows by the paths it is given.
void keep_absolute_path_folders() {}
