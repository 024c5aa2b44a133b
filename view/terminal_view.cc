#include "view/terminal_view.h"

#include <cstddef>

#if defined(_WIN32)
#include <windows.h>

#include <vector>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace {

const char* const shade_utf8[4] = {"\xE2\x96\x91", "\xE2\x96\x92",
                                   "\xE2\x96\x93", "\xE2\x96\x88"};

// SGR's colour numbers go red 1, green 2, blue 4; the console's attribute
// bits go blue 1, green 2, red 4, with 8 for the bright half.
int sgr_colour(int console_colour) {
  return (console_colour & 4) >> 2 | (console_colour & 2) |
         (console_colour & 1) << 2;
}

void append_colours(unsigned char attribute, std::string* out) {
  const int foreground = attribute & 15;
  const int background = attribute >> 4;
  *out += "\x1b[";
  *out += std::to_string((foreground & 8 ? 90 : 30) + sgr_colour(foreground));
  *out += ';';
  *out += std::to_string((background & 8 ? 100 : 40) + sgr_colour(background));
  *out += 'm';
}

}  // namespace

std::string terminal_row(const SpriteCells& cells, int y, int columns) {
  std::string out;
  const size_t row = static_cast<size_t>(y) * cells.width;
  const int drawn = columns < cells.width ? columns : cells.width;
  for (int x = 0; x < drawn; ++x) {
    if (x == 0 || cells.attribute[row + x] != cells.attribute[row + x - 1]) {
      append_colours(cells.attribute[row + x], &out);
    }
    out += shade_utf8[cells.shade[row + x]];
  }
  out += "\x1b[0m\n";
  return out;
}

#if !defined(_WIN32)

int terminal_columns() {
  struct winsize size;
  if (!isatty(STDOUT_FILENO) || ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) {
    return 0;
  }
  return size.ws_col;
}

#else

bool draw_on_console(const SpriteCells& cells, int* columns) {
  const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(console, &info)) return false;
  // Rows as wide as the buffer would wrap into the next line.
  *columns = info.dwSize.X;
  const int drawn = *columns < cells.width ? *columns : cells.width;
  // Code page 437's shade glyphs, in UTF-16 so that no code page matters.
  const wchar_t glyph[4] = {0x2591, 0x2592, 0x2593, 0x2588};
  std::vector<wchar_t> run;
  for (int y = 0; y < cells.height; ++y) {
    const size_t row = static_cast<size_t>(y) * cells.width;
    for (int x = 0; x < drawn;) {
      const unsigned char attribute = cells.attribute[row + x];
      run.clear();
      for (; x < drawn && cells.attribute[row + x] == attribute; ++x) {
        run.push_back(glyph[cells.shade[row + x]]);
      }
      SetConsoleTextAttribute(console, attribute);
      DWORD written = 0;
      WriteConsoleW(console, run.data(), static_cast<DWORD>(run.size()),
                    &written, nullptr);
    }
    // The console's own colours again before the line ends.
    SetConsoleTextAttribute(console, info.wAttributes);
    // A row that filled the line may have moved the cursor to the next.
    CONSOLE_SCREEN_BUFFER_INFO now;
    if (drawn > 0 && drawn == *columns &&
        GetConsoleScreenBufferInfo(console, &now) &&
        now.dwCursorPosition.X == 0) {
      continue;
    }
    DWORD written = 0;
    WriteConsoleW(console, L"\r\n", 2, &written, nullptr);
  }
  return true;
}

#endif
