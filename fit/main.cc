// quorvel-fit: prepares a picture for the console: brought to a sprite's
// size, each cell the one that looks most like the picture there, written
// as the sprite itself or as a bitmap that quorvel converts into it.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unordered_set>
#include <vector>

#include "cells/cell_bitmap.h"
#include "cells/cell_look.h"
#include "cells/cell_size.h"
#include "cells/console_file.h"
#include "cells/frames_file.h"
#include "cells/lines.h"
#include "cells/sprite_bytes.h"
#include "fit/chart_command.h"
#include "fit/choose.h"
#include "fit/diffuse.h"
#include "fit/fit_cells.h"
#include "fit/fit_size.h"
#include "fit/lines.h"
#include "fit/many_pictures.h"
#include "fit/picture_fit.h"
#include "fit/tiles.h"
#include "input/content_kind.h"
#include "input/image_input.h"
#include "input/side_limit.h"
#include "system/arguments.h"
#include "system/big_array.h"
#include "system/entry_point.h"
#include "system/error_line.h"
#include "system/exit_status.h"
#include "system/file_names.h"
#include "system/guarded_run.h"
#include "system/help_ending.h"
#include "system/input_file.h"
#include "system/output_file.h"
#include "system/work_folder.h"

namespace {

const char help_text[] =
    "quorvel-fit prepares a picture for the console: brought to a sprite's\n"
    "size, each cell the one that looks most like the picture there.\n"
    "\n"
    "  quorvel-fit PICTURE              writes PICTURE.spr beside it (the\n"
    "                                   picture's name, ending in .spr)\n"
    "  quorvel-fit PICTURE... [FOLDER]  each picture's sprite beside it, or\n"
    "                                   in the folder named last\n"
    "  quorvel-fit PICTURE OUTPUT.spr   writes the sprite, from all 1,024\n"
    "                                   cells a sprite holds\n"
    "  quorvel-fit PICTURE OUTPUT.bmp   writes a bitmap, one pixel a cell,\n"
    "                                   that quorvel converts into it: from\n"
    "                                   the 174 cells a bitmap can give\n"
    "    (no size given)   the largest sprite that keeps the picture's\n"
    "                      proportions within 80 x 25 cells and its width\n"
    "    --width COLUMNS   the sprite's width in cells (1 to 65535)\n"
    "    --height ROWS     its height; one of the two alone keeps the\n"
    "                      picture's proportions\n"
    "    --cell WxH        the console font's cell in pixels (8x16)\n"
    "    --bitmap-cells    a sprite from the 174 cells alone, so that it\n"
    "                      goes through a bitmap to edit and back whole\n"
    "    --dither none|diffusion\n"
    "                      each cell the nearest look (none), or the error\n"
    "                      passed on, for smooth shades from a distance\n"
    "    --dither-intensity 0-1\n"
    "                      the share of the error passed on (0.75)\n"
    "    --background RRGGBB or #RRGGBB\n"
    "                      what a picture's transparent parts are laid\n"
    "                      over (000000, the console's black)\n"
    "    --console NAME    the console's colours: the classic Windows\n"
    "                      console's (classic), today's Windows default\n"
    "                      (campbell), a Windows Terminal scheme's, such\n"
    "                      as one-half-dark, or a scheme file's (a scheme's\n"
    "                      JSON, or settings.json:SCHEME), a looks table\n"
    "                      (--read-chart), or NAME+direct2d for Windows\n"
    "                      Terminal drawing without a GPU\n"
    "    --tiles WxH       a sheet of tiles of W x H pixels, each its own\n"
    "                      sprite: OUTPUT-R-C.spr, rows and columns from 1\n"
    "                      (sheet-01-01.spr); wholly clear tiles left out\n"
    "    --tile-margin N, --tile-spacing N\n"
    "                      pixels around the sheet and between tiles (0)\n"
    "    --empty-tiles     the wholly clear tiles too\n"
    "    --frames          each frame of a GIF animation as a browser shows\n"
    "                      it: OUTPUT-01.spr ..., and OUTPUT-frames.txt, a\n"
    "                      line a frame (its sprite, its delay in ms)\n"
    "    --force           write over an output that is there, a sprite\n"
    "                      too (a picture is never taken for an output)\n"
    "\n"
    "Your own console's looks, measured from a screenshot:\n"
    "  quorvel-fit --chart FOLDER       writes the chart's pages there:\n"
    "                                   chart-1.spr to chart-4.spr (70 x 22\n"
    "                                   cells each) and chart-all.spr (134 x 38)\n"
    "  quorvel-fit --read-chart SCREENSHOT... LOOKS.txt\n"
    "                                   reads PNG screenshots of the pages,\n"
    "                                   shown whole in the console, and writes\n"
    "                                   the looks table: --console LOOKS.txt\n"
    "\n"
    "PICTURE is a PNG, JPEG, GIF, bitmap or netpbm file (a TIFF through\n"
    "ImageMagick), whatever its name, or - for one piped in, with OUTPUT.\n"
    "Exit status: 0 all written; otherwise the first failure's: 1 wrong\n"
    "arguments, or an output not written; 2 a picture cannot be read.\n"
    "quorvel-fit help, -h or --help";

// A whole number from 1 to most, and nothing after it.
bool parse_count(const char* text, long most, int* count) {
  if (!std::isdigit(static_cast<unsigned char>(text[0]))) return false;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value < 1 || value > most) return false;
  *count = static_cast<int>(value);
  return true;
}

enum Dither { dither_none, dither_diffusion };

// What the run does: fit a picture, or write or read the chart.
enum Task { task_fit, task_chart, task_read_chart };

// One picture and where its cells go.
struct Job {
  std::string picture;
  std::string output;
  bool sprite = true;  // the output is the sprite, not the bitmap
};

// What the command line asks for.
struct Request {
  Task task = task_fit;
  std::vector<std::string> files;  // for the chart
  std::vector<Job> jobs;
  bool many = false;  // a run of many: each line names its picture
  // The job at hand.
  std::string picture;
  std::string output;
  bool sprite = false;  // the output is the sprite, not the bitmap
  int columns = 0;      // 0: not given
  int rows = 0;
  int cell_width = 8;
  int cell_height = 16;
  Dither dither = dither_none;
  bool intensity_given = false;
  Diffusion diffusion;
  CellSet cells = every_cell;  // the .bmp output: bitmap_cells
  bool force = false;          // an output that is there is replaced
  uint32_t background = 0x000000;
  Console console = console_classic;
  std::string console_refused;  // the line for a scheme file refused
  bool tiles = false;           // a sheet of tiles, each its own sprite
  TileGrid grid;
  bool margin_given = false;  // --tile-margin or --tile-spacing
  bool empty_tiles = false;   // wholly clear tiles written too
  bool frames = false;        // every frame of an animation
};

// A number from 0 to 1 in decimals ("0.75", ".5", "1"), no sign or
// exponent.
bool parse_share(const char* text, double* share) {
  const char* at = text;
  while (std::isdigit(static_cast<unsigned char>(*at))) ++at;
  const bool whole = at != text;
  if (*at == '.') {
    const char* fraction = ++at;
    while (std::isdigit(static_cast<unsigned char>(*at))) ++at;
    if (!whole && at == fraction) return false;
  } else if (!whole) {
    return false;
  }
  if (*at != '\0') return false;
  const double value = std::strtod(text, nullptr);
  if (value < 0 || value > 1) return false;
  *share = value;
  return true;
}

// A whole number from 0 to 65535, nothing else.
bool parse_pixels(const char* text, int* pixels) {
  if (!std::isdigit(static_cast<unsigned char>(text[0]))) return false;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value > 65535) return false;
  *pixels = static_cast<int>(value);
  return true;
}

// WxH, each from 1 to 65535.
bool parse_size(const char* text, int* width, int* height) {
  const char* x = std::strchr(text, 'x');
  if (x == nullptr) return false;
  const std::string first(text, x);
  return parse_count(first.c_str(), 65535, width) &&
         parse_count(x + 1, 65535, height);
}

// "RRGGBB" or "#RRGGBB", six hexadecimal digits.
bool parse_colour(const char* text, uint32_t* colour) {
  if (text[0] == '#') ++text;
  if (std::strlen(text) != 6) return false;
  for (int i = 0; i < 6; ++i) {
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  *colour = static_cast<uint32_t>(std::strtoul(text, nullptr, 16));
  return true;
}

// An option's value into *request: false when it is not one it takes.
bool set_dither(const char* value, Request* request) {
  if (std::strcmp(value, "none") == 0) {
    request->dither = dither_none;
  } else if (std::strcmp(value, "diffusion") == 0) {
    request->dither = dither_diffusion;
  } else {
    return false;
  }
  return true;
}

bool set_console(const char* value, Request* request) {
  std::string err;
  switch (choose_console(value, &request->console, &err)) {
    case console_chosen: return true;
    case console_not_known: return false;
    case console_file_refused: break;
  }
  request->console_refused = err;
  return false;
}

// Every option: its name, what it sets (from its value, for those that
// take one), and the line for a value it does not take.
struct OptionRule {
  const char* name;
  bool (*set)(const char* value, Request* request);
  const Line<1>* bad_value;  // null: the option takes no value
};

const OptionRule option_rules[] = {
    {"--width",
     [](const char* v, Request* r) {
       return parse_count(v, max_sprite_side, &r->columns);
     },
     &line_bad_width},
    {"--height",
     [](const char* v, Request* r) {
       return parse_count(v, max_sprite_side, &r->rows);
     },
     &line_bad_height},
    {"--cell",
     [](const char* v, Request* r) {
       return parse_cell(v, &r->cell_width, &r->cell_height);
     },
     &line_bad_cell},
    {"--dither", set_dither, &line_bad_dither},
    {"--dither-intensity",
     [](const char* v, Request* r) {
       r->intensity_given = true;
       return parse_share(v, &r->diffusion.intensity);
     },
     &line_bad_intensity},
    {"--background",
     [](const char* v, Request* r) { return parse_colour(v, &r->background); },
     &line_bad_background},
    {"--console", set_console, &line_bad_console},
    {"--bitmap-cells",
     [](const char*, Request* r) {
       r->cells = bitmap_cells;
       return true;
     },
     nullptr},
    {"--tiles",
     [](const char* v, Request* r) {
       r->tiles = true;
       return parse_size(v, &r->grid.width, &r->grid.height);
     },
     &line_bad_tiles},
    {"--tile-margin",
     [](const char* v, Request* r) {
       r->margin_given = true;
       return parse_pixels(v, &r->grid.margin);
     },
     &line_bad_tile_margin},
    {"--tile-spacing",
     [](const char* v, Request* r) {
       r->margin_given = true;
       return parse_pixels(v, &r->grid.spacing);
     },
     &line_bad_tile_spacing},
    {"--empty-tiles",
     [](const char*, Request* r) {
       r->empty_tiles = true;
       return true;
     },
     nullptr},
    {"--frames",
     [](const char*, Request* r) {
       r->frames = true;
       return true;
     },
     nullptr},
    {"--force",
     [](const char*, Request* r) {
       r->force = true;
       return true;
     },
     nullptr},
    {"--chart",
     [](const char*, Request* r) {
       r->task = task_chart;
       return true;
     },
     nullptr},
    {"--read-chart",
     [](const char*, Request* r) {
       r->task = task_read_chart;
       return true;
     },
     nullptr},
};

const OptionRule* option_rule(const char* name) {
  for (const OptionRule& rule : option_rules) {
    if (std::strcmp(rule.name, name) == 0) return &rule;
  }
  return nullptr;
}

// An unknown option as it was typed.
std::string argv_text(const Argument& argument) {
  return argument.joined ? argument.text + "=" + argument.value : argument.text;
}

// The picture's name with its extension, if it has one, replaced by .spr:
// where quorvel-fit writes when no output is given (a picture dropped on
// the program).
std::string sprite_beside(const std::string& picture) {
  const size_t folder = picture.find_last_of("/\\");
  const size_t name = folder == std::string::npos ? 0 : folder + 1;
  const size_t dot = picture.rfind('.');
  const bool extension = dot != std::string::npos && dot > name;
  return (extension ? picture.substr(0, dot) : picture) + ".spr";
}

// A name that a picture has, not a table: the output given in the wrong
// place.
bool is_picture_name(const std::string& name) {
  for (const char* ending : {".png", ".bmp", ".jpg", ".jpeg", ".gif"}) {
    if (name_ends_in(name.c_str(), ending)) return true;
  }
  return false;
}

// The line of a failure of the job at hand, naming its picture in a run of
// many where the line does not.
std::string naming(const Request& request, const std::string& line) {
  if (!request.many || line.find(request.picture) != std::string::npos) {
    return line;
  }
  return fill_line(line_of_picture, request.picture, line);
}

int report(const Request& request, const std::string& line, int status) {
  return print_failure(naming(request, line), status);
}

// Whether the job may go ahead: its output is not its picture, and is not
// there unless --force. 0, or the status after the line.
int check_job(const Job& job, const Request& request) {
  if (same_file(job.picture.c_str(), job.output.c_str())) {
    return report(request, fill_line(line_output_is_picture, job.output),
                  exit_failure);
  }
  std::string err;
  const int status = may_replace(job.output.c_str(), request.force, &err);
  return status == exit_success ? status : report(request, err, status);
}

// Whether a file that is there holds a picture quorvel-fit reads, by its
// first bytes.
bool holds_picture(const std::string& path) {
  unsigned char head[512];
  const size_t length =
      read_head(std::filesystem::u8path(path), head, sizeof head);
  return length > 0 &&
         (is_gzip(head, length) || picture_kind(head, length) != not_a_picture);
}

bool is_folder(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(std::filesystem::u8path(path), error);
}

bool is_there(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::u8path(path), error);
}

// The name of a file in folder.
std::string in_folder(const std::string& folder, const std::string& name) {
  const size_t slash = name.find_last_of("/\\");
  const std::string base =
      slash == std::string::npos ? name : name.substr(slash + 1);
  if (folder.empty() || folder.back() == '/' || folder.back() == '\\') {
    return folder + base;
  }
  return folder + "/" + base;
}

// What the names ask for: one picture with its output (PICTURE OUTPUT,
// where OUTPUT is not a picture that is there), or each picture into its
// own sprite, beside it or in the folder named last. 0, or the status
// after the line.
int plan_jobs(const std::vector<std::string>& files, Request* request) {
  const bool folder_last = files.size() > 1 && is_folder(files.back());
  const bool two_names = files.size() == 2 && !folder_last;
  const std::string& second = two_names ? files[1] : files[0];
  if (two_names && same_file(files[0].c_str(), second.c_str())) {
    return print_failure(fill_line(line_output_is_picture, second),
                         exit_failure);
  }
  if (two_names && is_there(second) && holds_picture(second)) {
    // A picture that is there is never taken for the output; where its
    // name could be an output's, the line could mean either.
    if (name_ends_in(second.c_str(), ".spr") ||
        name_ends_in(second.c_str(), ".bmp")) {
      return print_failure(
          fill_line(line_fit_two_ways, second, files[0], second), exit_failure);
    }
  } else if (two_names) {
    Job job{files[0], files[1], name_ends_in(files[1].c_str(), ".spr")};
    if (!job.sprite && !name_ends_in(files[1].c_str(), ".bmp")) {
      return print_failure(fill_line(line_output_name, files[1]), exit_failure);
    }
    request->jobs.push_back(job);
    return check_job(request->jobs.back(), *request);
  }
  const size_t pictures = files.size() - (folder_last ? 1 : 0);
  for (size_t i = 0; i < pictures; ++i) {
    if (stream_kind(files[i].c_str()) != not_a_stream) {
      return print_failure(fill_line(line_stream_needs_output, files[i]),
                           exit_failure);
    }
    const std::string beside = sprite_beside(files[i]);
    request->jobs.push_back(
        {files[i], folder_last ? in_folder(files.back(), beside) : beside,
         true});
  }
  request->many = request->jobs.size() > 1 || folder_last;
  if (request->many) return exit_success;  // each checked in its turn
  return check_job(request->jobs.back(), *request);
}

// Reads the arguments into *request: 0, or the status after the line.
int parse_arguments(int argc, char** argv, Request* request) {
  const std::vector<Argument> arguments = split_arguments(argc, argv);
  std::vector<std::string> files;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const Argument& argument = arguments[i];
    const char* option = argument.text.c_str();
    if (!argument.option) {
      files.push_back(argument.text);
      continue;
    }
    const OptionRule* rule = option_rule(option);
    if (rule == nullptr || (rule->bad_value == nullptr && argument.joined)) {
      return print_failure(
          fill_line(line_unknown_option, argv_text(argument), line_fit_usage),
          exit_failure);
    }
    if (rule->bad_value == nullptr) {
      rule->set(nullptr, request);
      continue;
    }
    const bool has_value = argument.joined || i + 1 < arguments.size();
    const std::string value = argument.joined ? argument.value
                              : has_value     ? arguments[++i].text
                                              : std::string();
    if (!has_value || !rule->set(value.c_str(), request)) {
      if (!request->console_refused.empty()) {
        return print_failure(request->console_refused, exit_failure);
      }
      return print_failure(fill_line(*rule->bad_value, line_fit_usage),
                           exit_failure);
    }
  }
  if (request->task == task_chart) {
    if (files.size() != 1) {
      return print_failure(fill_line(line_chart_one_folder, line_fit_usage),
                           exit_failure);
    }
    request->files = files;
    return exit_success;
  }
  if (request->task == task_read_chart) {
    if (files.size() < 2) {
      return print_failure(fill_line(line_chart_needs_table, line_fit_usage),
                           exit_failure);
    }
    if (is_picture_name(files.back())) {
      return print_failure(fill_line(line_chart_table_is_picture, files.back()),
                           exit_failure);
    }
    request->files = files;
    return exit_success;
  }
  if (files.empty()) {
    return print_failure(fill_line(line_fit_files, line_fit_usage),
                         exit_failure);
  }
  if (request->intensity_given && request->dither != dither_diffusion) {
    return print_failure(
        fill_line(line_intensity_for_diffusion, line_fit_usage), exit_failure);
  }
  if (request->frames && request->tiles) {
    return print_failure(fill_line(line_frames_or_tiles, line_fit_usage),
                         exit_failure);
  }
  if ((request->margin_given || request->empty_tiles) && !request->tiles) {
    return print_failure(fill_line(line_tile_options_alone, line_fit_usage),
                         exit_failure);
  }
  return plan_jobs(files, request);
}

// A number of bytes as a person reads it: "380 MB", "26 GB".
std::string amount(uint64_t bytes) {
  const uint64_t mega = 1000 * 1000;
  if (bytes < 10000 * mega)
    return std::to_string((bytes + mega - 1) / mega) + " MB";
  return std::to_string((bytes + 1000 * mega - 1) / (1000 * mega)) + " GB";
}

// What the picture at hand on this thread has promised to take.
thread_local std::unique_ptr<MemoryPromise> job_memory;

// Whether the size can be had, before any work on it: within a sprite
// file's sides, within a bitmap's 4 GB for a .bmp, within the memory the
// machine has free (measured: about 5 bytes a cell for a bitmap, 6 for a
// sprite, one more with diffusion, besides the picture's rows, which take
// fitting bytes). 0, or the status with *err set to the line.
int check_size(const Request& request, const FitSize& size, uint64_t fitting,
               std::string* err) {
  if (size.columns > max_sprite_side || size.rows > max_sprite_side) {
    const Line<2>& line = request.columns != 0 ? line_fit_too_large_width
                                               : line_fit_too_large_height;
    return hand_back(fill_line(line, size.columns, size.rows), exit_failure,
                     err);
  }
  const int columns = static_cast<int>(size.columns);
  const int rows = static_cast<int>(size.rows);
  if (!request.sprite && cell_bitmap_size(columns, rows) > UINT32_MAX) {
    return hand_back(fill_line(line_fit_bitmap_too_large, columns, rows),
                     exit_failure, err);
  }
  const uint64_t cells = static_cast<uint64_t>(columns) * rows;
  const uint64_t per_cell =
      (request.sprite ? 6 : 5) + (request.dither == dither_diffusion ? 1 : 0);
  const uint64_t needed = cells * per_cell + fitting + (16 << 20);
  if (!memory_available(needed)) {
    return hand_back(
        fill_line(line_fit_no_memory, columns, rows, amount(needed)),
        exit_image_failure, err);
  }
  // Pictures side by side: what this one needs is not the others' too.
  if (request.many) job_memory = std::make_unique<MemoryPromise>(needed);
  return exit_success;
}

// The cells of the picture at request.picture, or the status after the
// line.
// The sprite's size for the picture at hand, once the picture's is known
// and before its rows.
PictureFit::Sizing sizing_for(const Request& request) {
  return [&request](int width, int height, uint64_t fitting, int* columns,
                    int* rows, std::string* err) -> int {
    if (width == 0 || height == 0) {
      return hand_back(fill_line(line_no_pixels, request.picture),
                       exit_image_failure, err);
    }
    const FitSize size = fit_size(width, height, request.columns, request.rows,
                                  request.cell_width, request.cell_height);
    std::string line;
    const int refused = check_size(request, size, fitting, &line);
    if (refused != exit_success) return hand_back(line, refused, err);
    *columns = static_cast<int>(size.columns);
    *rows = static_cast<int>(size.rows);
    return exit_success;
  };
}

// How the options choose cells.
FitChoice choice_of(const Request& request) {
  FitChoice choice;
  choice.diffused = request.dither == dither_diffusion;
  choice.diffusion = request.diffusion;
  choice.cells = request.cells;
  choice.console = request.console;
  return choice;
}

SpriteCells choose_cells(const Request& request, PictureFit* fit) {
  return cells_of_fit(choice_of(request), fit);
}

int fit_cells(const Request& request, SpriteCells* cells, int* frames) {
  PictureFit fit(sizing_for(request), request.background,
                 request.dither == dither_diffusion);
  std::string err;
  const int status = read_picture(request.picture.c_str(), &fit, &err);
  if (status != exit_success) {
    return err.empty() ? status : report(request, err, status);
  }
  *cells = choose_cells(request, &fit);
  *frames = fit.frames();
  return exit_success;
}

// An animation's frames, each fitted as it comes and its cells kept: a
// sprite's cells are small beside a screen.
class FramesFit final : public FrameSinks {
 public:
  explicit FramesFit(const Request& request) : request_(request) {}

  PictureSink* frame(int, int delay) override {
    // A file of a few bytes a frame can hold a great many frames.
    if (!memory_available(2 * kept_ + (16 << 20))) return &no_memory_;
    fit_ =
        std::make_unique<PictureFit>(sizing_for(request_), request_.background,
                                     request_.dither == dither_diffusion);
    delays.push_back(delay);
    return fit_.get();
  }
  void frame_done(int) override {
    cells.push_back(choose_cells(request_, fit_.get()));
    kept_ += cells.back().attribute.size() * 2 + sizeof(SpriteCells);
    fit_.reset();
  }
  void loops(int count) override { loop_count = count; }

  std::vector<SpriteCells> cells;
  std::vector<int> delays;
  int loop_count = 1;

 private:
  // A sink that takes no frame: memory ran short.
  class NoMemory final : public PictureSink {
   public:
    int begin(const PictureLayout&, std::string* err) override {
      *err = line_no_memory_to_fit;
      return exit_image_failure;
    }
    void put_rows(const StoredRow&, int) override {}
  };

  const Request& request_;
  std::unique_ptr<PictureFit> fit_;
  uint64_t kept_ = 0;  // bytes of the cells so far
  NoMemory no_memory_;
};

int write_cells(const Request& request, const SpriteCells& cells) {
  if (!request.sprite) {
    CellsLost lost;  // none: every chosen cell is reachable
    std::string err;
    const int status = write_cell_bitmap(cells, request.output.c_str(),
                                         request.console, &lost, &err);
    return status == exit_success ? status : report(request, err, status);
  }
  const std::vector<unsigned char> file = sprite_file_bytes(cells);
  std::string err;
  const int status =
      write_file(request.output.c_str(), file.data(), file.size(), &err);
  return status == exit_success ? status : report(request, err, status);
}

// A number zero-padded to as many digits as last has, two at least, so
// that names sort.
std::string padded(int number, int last) {
  const int digits = std::max<int>(2, std::to_string(last).size());
  std::string text = std::to_string(number);
  return std::string(digits - std::min<int>(digits, text.size()), '0') + text;
}

// Whether an output may be written in this run: not one of the run's
// outputs so far, and not there unless --force. 0, or the status after
// the line.
int may_write(const Request& request, const std::vector<std::string>& written) {
  for (const std::string& output : written) {
    if (same_file(output.c_str(), request.output.c_str()) ||
        output == request.output) {
      return report(request, fill_line(line_output_taken, request.output),
                    exit_failure);
    }
  }
  return check_job({request.picture, request.output}, request);
}

// An output's name without its ending (".spr" or ".bmp"), for the names
// of the many outputs it stands for.
std::string output_stem(const std::string& output) {
  return output.substr(0, output.size() - 4);
}

// A sheet's tiles, each fitted as a picture of its own into
// OUTPUT-R-C.spr (or .bmp), rows and columns from 1. 0, or the first
// failure's status.
int fit_tiles(const Request& request, std::vector<std::string>* written) {
  const std::string stem = output_stem(request.output);
  const std::string extension = request.output.substr(stem.size());
  Request tile = request;
  tile.many = true;  // every line names the sheet
  int first_failure = exit_success;
  int clear = 0;
  int clear_row = 0;
  int clear_column = 0;
  const bool diffused = request.dither == dither_diffusion;
  TileCutter* cutter = nullptr;
  const auto make = [&] {
    return std::make_unique<PictureFit>(sizing_for(tile), request.background,
                                        diffused);
  };
  const auto done = [&](int row, int column, PictureFit* fit, bool is_clear) {
    if (is_clear && !request.empty_tiles) {
      if (clear++ == 0) {
        clear_row = row + 1;
        clear_column = column + 1;
      }
      return;
    }
    tile.output = stem + "-" + padded(row + 1, cutter->rows()) + "-" +
                  padded(column + 1, cutter->columns()) + extension;
    int status = may_write(tile, *written);
    if (status == exit_success && fit == nullptr) {
      status = report(tile, line_no_memory_to_fit, exit_image_failure);
    }
    if (status == exit_success) {
      status = write_cells(tile, choose_cells(tile, fit));
    }
    if (status == exit_success) written->push_back(tile.output);
    if (first_failure == exit_success) first_failure = status;
  };
  TileCutter cutting(request.grid, request.picture, make, done);
  cutter = &cutting;
  std::string err;
  const int status = read_picture(request.picture.c_str(), &cutting, &err);
  if (status != exit_success) {
    return err.empty() ? status : report(tile, err, status);
  }
  if (clear == 1) {
    print_line(
        fill_line(note_tile_clear, request.picture, clear_row, clear_column)
            .c_str());
  } else if (clear > 1) {
    print_line(fill_line(note_tiles_clear, request.picture, clear, clear_row,
                         clear_column)
                   .c_str());
  }
  return first_failure;
}

// An animation's frames into OUTPUT-01.spr ... and OUTPUT-frames.txt, a
// line a frame (its sprite's name and delay in milliseconds) after one
// that for /f skips (";") with the loop count. All are written or none.
int fit_frames(const Request& request, std::vector<std::string>* written) {
  const std::string stem = output_stem(request.output);
  const std::string extension = request.output.substr(stem.size());
  FramesFit frames(request);
  std::string err;
  int status = read_frames(request.picture.c_str(), &frames, &err);
  if (status != exit_success) {
    return err.empty() ? status : report(request, err, status);
  }
  const int count = static_cast<int>(frames.cells.size());
  Request frame = request;
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    names.push_back(stem + "-" + padded(i + 1, count) + extension);
  }
  const std::string list = stem + "-frames.txt";
  // Each output may be written, before any is.
  std::vector<std::string> taken = *written;
  for (const std::string& name : names) {
    frame.output = name;
    status = may_write(frame, taken);
    if (status != exit_success) return status;
    taken.push_back(name);
  }
  frame.output = list;
  status = may_write(frame, taken);
  if (status != exit_success) return status;
  FramesFile file;
  file.plays = frames.loop_count;
  for (int i = 0; i < count; ++i) {
    frame.output = names[i];
    status = write_cells(frame, frames.cells[i]);
    if (status != exit_success) return status;
    written->push_back(names[i]);
    const size_t slash = names[i].find_last_of("/\\");
    file.sprites.push_back(
        slash == std::string::npos ? names[i] : names[i].substr(slash + 1));
    file.delays.push_back(frames.delays[i]);
  }
  const std::string text = frames_file_text(file);
  status = write_file(list.c_str(),
                      reinterpret_cast<const unsigned char*>(text.data()),
                      text.size(), &err);
  if (status != exit_success) return report(request, err, status);
  written->push_back(list);
  return exit_success;
}

// One picture of the run into its output: 0, or the status after the line.
// written holds the outputs of the run so far, which a later picture must
// not write over.
int fit_one(const Request& request, std::vector<std::string>* written) {
  if (request.tiles) return fit_tiles(request, written);
  if (request.frames) return fit_frames(request, written);
  if (request.many) {
    const int status = may_write(request, *written);
    if (status != exit_success) return status;
  }
  SpriteCells cells;
  int frames = 1;
  int status = fit_cells(request, &cells, &frames);
  if (status == exit_success) status = write_cells(request, cells);
  if (status == exit_success) {
    written->push_back(request.output);
    if (frames > 1) {
      print_line(fill_line(note_frames_left, request.picture, frames).c_str());
    }
  }
  return status;
}

int run(int argc, char** argv) {
  if (asks_for_help(argc, argv)) {
    std::fputs(help_text, stdout);
    std::fputs(help_ending("quorvel-fit", true).c_str(), stdout);
    return std::fflush(stdout) == 0 ? exit_success : exit_failure;
  }
  Request request;
  int status = parse_arguments(argc, argv, &request);
  if (status != exit_success) return status;
  clean_up_on_interrupt();
  if (request.task == task_chart) {
    return write_chart(request.files[0], request.force);
  }
  if (request.task == task_read_chart) {
    const std::vector<std::string> screenshots(request.files.begin(),
                                               request.files.end() - 1);
    return write_looks_table(screenshots, request.files.back(), request.force);
  }
  // Every picture is tried; the status is the first failure's.
  const auto one_of = [&request](const Job& job) {
    Request one = request;
    one.picture = job.picture;
    one.output = job.output;
    one.sprite = job.sprite;
    // quorvel must convert the bitmap back into exactly the cells chosen.
    if (!job.sprite) one.cells = bitmap_cells;
    return one;
  };
  std::vector<int> statuses;
  if (request.tiles || request.frames || request.jobs.size() == 1) {
    // One after the other: their outputs are known as they come.
    std::vector<std::string> written;
    for (const Job& job : request.jobs) {
      statuses.push_back(fit_one(one_of(job), &written));
    }
  } else {
    // Side by side, each with the outputs of the pictures before it: a
    // later picture of the same sprite's name is refused, whatever became
    // of the earlier one.
    std::vector<char> taken(request.jobs.size(), 0);
    std::unordered_set<std::string> outputs;
    for (size_t i = 0; i < request.jobs.size(); ++i) {
      taken[i] = !outputs.insert(folded_name(request.jobs[i].output)).second;
    }
    statuses = run_in_order(
        static_cast<int>(request.jobs.size()),
        [&](int i) {
          const Request one = one_of(request.jobs[i]);
          if (taken[i]) {
            return report(one, fill_line(line_output_taken, one.output),
                          exit_failure);
          }
          // Its promise ends with it, however it ends.
          struct Kept {
            ~Kept() { job_memory.reset(); }
          } kept;
          std::vector<std::string> none;
          return fit_one(one, &none);
        },
        [&](int i) { return request.jobs[i].picture; });
  }
  for (int each : statuses) {
    if (each != exit_success) return each;
  }
  return exit_success;
}

std::string fit_failed(const char* what) {
  return fill_line(line_fit_failed, what != nullptr ? what : "");
}

const LastWords last_words = {quorvel_fit_prefix, line_no_memory_to_fit,
                              fit_failed};

}  // namespace

int program_main(int argc, char** argv) {
  return run_guarded(run, argc, argv, last_words);
}
