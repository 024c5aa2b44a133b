// quorvel-view: shows a sprite file in the terminal, writes a PNG of how a
// console shows it, or a bitmap that converts back to it.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cells/cell_bitmap.h"
#include "cells/cell_size.h"
#include "cells/console_file.h"
#include "cells/lines.h"
#include "cells/sprite_reader.h"
#include "system/arguments.h"
#include "system/entry_point.h"
#include "system/error_line.h"
#include "system/exit_status.h"
#include "system/file_names.h"
#include "system/guarded_run.h"
#include "system/help_ending.h"
#include "system/output_file.h"
#include "system/terminal.h"
#include "system/work_folder.h"
#include "view/frames_view.h"
#include "view/lines.h"
#include "view/png_view.h"
#include "view/terminal_view.h"

namespace {

// The 8x16 given here for --cell repeats the starting values of cell_width and cell_height in
// Request, so the two have to change together.
const char help_text[] =
    "quorvel-view shows a console sprite file (.spr) as a console draws it.\n"
    "\n"
    "  quorvel-view SPRITE.spr              draws it in the terminal, in\n"
    "                                       the terminal's colours, or with\n"
    "                                       --console in that console's\n"
    "  quorvel-view ANIM-frames.txt         plays an animation's frames file\n"
    "                                       (from quorvel-fit) in place, as\n"
    "                                       often as it says or until a key\n"
    "  quorvel-view SPRITE.spr PICTURE.png  writes a PNG of the console\n"
    "    --cell WxH  pixels a cell in the PNG, 1 to 256 a side (8x16)\n"
    "    --flat      one pixel a cell, the colour it shows from a distance\n"
    "    --console NAME\n"
    "                the console's colours: the classic Windows console's\n"
    "                (classic), today's Windows default (campbell), a\n"
    "                Windows Terminal scheme's, such as one-half-dark, or a\n"
    "                scheme file's (its JSON, or settings.json:SCHEME);\n"
    "                with --flat, a looks table's looks (measured by\n"
    "                quorvel-fit from a screenshot)\n"
    "  quorvel-view SPRITE.spr PICTURE.bmp  writes a bitmap, one pixel a\n"
    "                                       cell, that quorvel converts\n"
    "                                       back to the same sprite\n"
    "    --console NAME  also for the bitmap: a cell no colour gives takes\n"
    "                    the colour of the cell that looks nearest on\n"
    "                    that console\n"
    "    --force     write over a PICTURE that is there already\n"
    "\n"
    "Exit status: 0 shown or written; 1 wrong arguments, or the picture\n"
    "not written; 2 the sprite cannot be read. quorvel-view help, -h or\n"
    "--help";

// The note for cells that no colour gives.
std::string lost_cells_line(const char* picture, const CellsLost& lost) {
  if (lost.count == 1) {
    return fill_line(note_cell_lost, picture, lost.row, lost.column);
  }
  return fill_line(note_cells_lost, picture, lost.count, lost.row, lost.column);
}

// Says once that a terminal narrower than the sprite showed only part of
// each row.
void note_columns_left_out(const char* sprite, const SpriteCells& cells,
                           int columns) {
  // Nothing was cut when there is no column count or the sprite fits, and a sprite without rows
  // showed nothing that could be cut. Past this test at least one column is missing: width 81 on
  // 80 columns leaves out 1 and takes the singular note.
  if (columns <= 0 || columns >= cells.width || cells.height == 0) return;
  const int left_out = cells.width - columns;
  const std::string note =
      left_out == 1
          ? fill_line(note_column_cut, sprite, cells.width, columns, sprite)
          : fill_line(note_columns_cut, sprite, cells.width, columns, left_out,
                      sprite);
  print_line(note.c_str());
}

// What the command line asks for.
struct Request {
  // Has to be spelled out: declaring the copy constructor below, even as deleted, stops the
  // compiler from supplying a default one.
  Request() = default;
  Request(const Request&) = delete;  // sprite and picture point into it
  Request& operator=(const Request&) = delete;
  std::string sprite_name;
  std::string picture_name;
  const char* sprite = nullptr;   // the two names as given
  const char* picture = nullptr;  // none: draw in the terminal
  bool png = false;
  int cell_width = 8;
  int cell_height = 16;
  bool flat = false;
  bool force = false;  // an existing picture is written over
  Console console = console_classic;
  bool console_given = false;  // a terminal shows its colours, not its own
};

// Reads the arguments into *request: 0, or the status after the line.
int parse_arguments(int argc, char** argv, Request* request) {
  const std::vector<Argument> arguments = split_arguments(argc, argv);
  std::vector<std::string> files;
  bool cell_given = false;
  bool console_given = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const Argument& argument = arguments[i];
    const std::string& option = argument.text;
    // Worked out before value() is called, because value() moves i. For a final "--cell 8x16" the
    // test is true here, but would be false once i stands on "8x16".
    const bool has_value = argument.joined || i + 1 < arguments.size();
    // The value of an option that takes one: after "=", or the next one.
    const auto value = [&]() -> std::string {
      if (argument.joined) return argument.value;
      // Moving i on also keeps the loop from taking the value for a file name. Call this once per
      // option, as a second call would swallow the next argument.
      return has_value ? arguments[++i].text : std::string();
    };
    if (!argument.option) {
      files.push_back(argument.text);
    } else if (option == "--flat" && !argument.joined) {
      // A joined form such as "--flat=1" does not match here and falls through to the unknown
      // option branch, since the switch takes no value.
      request->flat = true;
    } else if (option == "--force" && !argument.joined) {
      request->force = true;
    } else if (option == "--console") {
      const std::string name = value();
      std::string err;
      // A missing value counts as an unknown console and so gets the line with the usage, while a
      // refused file is reported with the text that choose_console left in err.
      const ConsoleChoice choice =
          has_value ? choose_console(name, &request->console, &err)
                    : console_not_known;
      if (choice == console_file_refused) {
        return print_failure(err, exit_failure);
      }
      if (choice == console_not_known) {
        return print_failure(fill_line(line_bad_console, line_view_usage),
                             exit_failure);
      }
      console_given = true;
    } else if (option == "--cell") {
      const std::string size = value();
      if (!has_value || !parse_cell(size.c_str(), &request->cell_width,
                                    &request->cell_height)) {
        return print_failure(fill_line(line_bad_cell, line_view_usage),
                             exit_failure);
      }
      cell_given = true;
    } else {
      // Puts a joined option back together, so the error quotes "--size=3" as it was typed and not
      // just "--size".
      const std::string typed =
          argument.joined ? option + "=" + argument.value : option;
      return print_failure(
          fill_line(line_unknown_option, typed, line_view_usage), exit_failure);
    }
  }
  if (files.empty() || files.size() > 2) {
    return print_failure(fill_line(line_view_files, line_view_usage),
                         exit_failure);
  }
  request->sprite_name = files[0];
  request->picture_name = files.size() == 2 ? files[1] : std::string();
  // The pointers are taken only after both strings have their final text, and from the strings in
  // the request, since files is gone when this function returns. Assigning to either name later
  // could leave its pointer dangling.
  request->sprite = request->sprite_name.c_str();
  request->picture =
      files.size() == 2 ? request->picture_name.c_str() : nullptr;
  const char* picture = request->picture;
  request->png = picture != nullptr && name_ends_in(picture, ".png");
  if (picture != nullptr && !request->png && !name_ends_in(picture, ".bmp")) {
    return print_failure(fill_line(line_picture_name, picture), exit_failure);
  }
  request->console_given = console_given;
  // png is also false when no picture was named, so --flat or --cell is refused for drawing in the
  // terminal as well as for a bitmap.
  if (!request->png && (request->flat || cell_given)) {
    return print_failure(fill_line(line_options_for_png, line_view_usage),
                         exit_failure);
  }
  // Tested before the question of replacing a file, and without regard to --force, so forcing
  // cannot turn the sprite into its own picture.
  if (picture != nullptr && same_file(request->sprite, picture)) {
    return print_failure(fill_line(line_picture_is_sprite, picture),
                         exit_failure);
  }
  // A picture of the user's is not written over unless they say so.
  std::string err;
  const int status =
      picture != nullptr ? may_replace(picture, request->force, &err) : 0;
  return status == exit_success ? status : print_failure(err, status);
}

int write_picture(const Request& request, const SpriteCells& cells) {
  // An empty sprite counts as success: the note is printed, no writer is called and the picture's
  // path is left alone.
  if (cells.width == 0 || cells.height == 0) {
    print_line(fill_line(note_no_cells, request.sprite).c_str());
    return exit_success;
  }
  clean_up_on_interrupt();
  std::string err;
  if (request.png) {
    const int status = write_png_view(cells, request.picture,
                                      request.cell_width, request.cell_height,
                                      request.flat, request.console, &err);
    return status == exit_success ? status : print_failure(err, status);
  }
  CellsLost lost;
  const int status =
      write_cell_bitmap(cells, request.picture, request.console, &lost, &err);
  if (status != exit_success) return print_failure(err, status);
  // Lost cells do not make the run fail. The bitmap has been written by now, so they are only
  // noted.
  if (lost.count > 0) {
    print_line(lost_cells_line(request.picture, lost).c_str());
  }
  return exit_success;
}

int draw_in_terminal(const Request& request, const SpriteCells& cells) {
  const char* sprite = request.sprite;
  int columns = terminal_columns();  // 0 when redirected: never cut
  // A console is drawn on directly and returns here; the rest of the function writes bytes to
  // standard output.
  if (output_is_console()) {
    draw_on_console(cells, columns);
    note_columns_left_out(sprite, cells, columns);
    return exit_success;
  }
  // Redirected, or a terminal: the same bytes everywhere.
  set_binary_output();
  // Takes the whole width when there is no terminal to measure. It also makes columns equal to the
  // sprite's width, so the note at the end stays silent.
  if (columns <= 0) columns = cells.width;
  // A null palette leaves the colours to the terminal; one is passed only when --console was
  // given.
  if (!write_terminal_rows(
          cells, columns,
          request.console_given ? console_colours(request.console) : nullptr)) {
    return print_failure(line_stdout_failed, exit_failure);
  }
  note_columns_left_out(sprite, cells, columns);
  return exit_success;
}

int run(int argc, char** argv) {
  // Comes before the arguments are parsed, so asking for help works without naming a sprite.
  if (asks_for_help(argc, argv)) {
    std::fputs(help_text, stdout);
    std::fputs(help_ending("quorvel-view", false).c_str(), stdout);
    // The text may still sit in stdout's buffer after fputs, so a full disk or closed pipe may
    // show only at the flush.
    return std::fflush(stdout) == 0 ? exit_success : exit_failure;
  }
  Request request;
  const int refused = parse_arguments(argc, argv, &request);
  // The error line is already printed at this point, so the status is passed on without another.
  if (refused != exit_success) return refused;
  SpriteCells cells;
  std::string err;
  // The file's content decides, not its name, so a frames file is recognised whatever it is
  // called.
  if (is_frames_file(request.sprite)) {
    // An animation: played in the terminal, its first frame as a picture.
    FramesFile frames;
    std::vector<SpriteCells> sprites;
    if (!read_animation(request.sprite, &frames, &sprites, &err)) {
      return print_failure(err, exit_image_failure);
    }
    if (request.picture != nullptr) return write_picture(request, sprites[0]);
    // Set before the first frame is written, as draw_in_terminal does for a single sprite, so that
    // both put out the same kind of bytes.
    if (!output_is_console()) set_binary_output();
    // With 0 columns, as when output is redirected, play_animation writes each frame once and
    // waits for no key.
    return play_animation(frames, sprites, terminal_columns(),
                          request.console_given
                              ? console_colours(request.console)
                              : nullptr)
               ? exit_success
               : print_failure(line_stdout_failed, exit_failure);
  }
  if (!read_sprite(request.sprite, &cells, &err)) {
    return print_failure(err, exit_image_failure);
  }
  return request.picture != nullptr ? write_picture(request, cells)
                                    : draw_in_terminal(request, cells);
}

// Accepts a null text and puts an empty one in its place, so the line is still complete up to its
// colon.
std::string view_failed(const char* what) {
  return fill_line(line_view_failed, what != nullptr ? what : "");
}

const LastWords last_words = {quorvel_view_prefix, line_no_memory_to_show,
                              view_failed};

}  // namespace

// All work goes through run_guarded, which gets the texts for a run that ends unexpectedly; code
// added outside run would not have that cover.
int program_main(int argc, char** argv) {
  return run_guarded(run, argc, argv, last_words);
}
