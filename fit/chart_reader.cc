#include "fit/chart_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numeric>

#include "cells/cell.h"
#include "cells/colour.h"
#include "fit/chart.h"
#include "fit/lines.h"
#include "input/content_kind.h"
#include "input/image_input.h"
#include "system/big_array.h"
#include "system/exit_status.h"
#include "system/input_file.h"
#include "system/lines.h"

namespace {

// A screenshot's pixels, 8-bit red, green, blue, rows from the top.
struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;

  uint32_t at(int x, int y) const {
    const unsigned char* p = &rgb[3 * (static_cast<size_t>(y) * width + x)];
    return static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
  }
};

// Takes the rows whole, opacity dropped (a screen has none to speak of).
class ScreenshotSink : public PictureSink {
 public:
  explicit ScreenshotSink(Screenshot* shot) : shot_(shot) {}

  int begin(const PictureLayout& layout, std::string* err) override {
    layout_ = layout;
    const uint64_t pixels = static_cast<uint64_t>(layout.width) * layout.height;
    // Its pixels, and the runs of equal colour found in them.
    if (!memory_available(pixels * 12)) {
      *err = line_no_memory_for_screenshot;
      return exit_image_failure;
    }
    shot_->width = layout.width;
    shot_->height = layout.height;
    shot_->rgb.assign(pixels * 3, 0);
    return exit_success;
  }

  void put_rows(const StoredRow& row, int repeat) override {
    for (int r = 0; r < repeat && y_ < shot_->height; ++r, ++y_) {
      unsigned char* out =
          &shot_->rgb[3 * static_cast<size_t>(y_) * shot_->width];
      for (int x = 0; x < shot_->width; ++x) {
        const bool in = x >= row.left && x < row.left + row.count;
        const unsigned char* pixel =
            in ? row.samples + (x - row.left) * layout_.pixel_bytes()
               : row.fill;
        for (int c = 0; c < 3; ++c) {
          if (layout_.depth == 16) {
            uint16_t value;
            std::memcpy(&value, pixel + 2 * c, 2);
            out[3 * x + c] = static_cast<unsigned char>((value + 128) / 257);
          } else {
            out[3 * x + c] = pixel[c];
          }
        }
      }
    }
  }

 private:
  Screenshot* shot_;
  PictureLayout layout_;
  int y_ = 0;
};

// A run of pixels of one colour in a row, and the shape it is part of.
struct Run {
  int y;
  int x0;
  int x1;  // past the last
  uint32_t colour;
  int parent;
};

int root_of(std::vector<Run>& runs, int i) {
  while (runs[i].parent != i) {
    runs[i].parent = runs[runs[i].parent].parent;
    i = runs[i].parent;
  }
  return i;
}

// A shape of one colour: where it lies, and how many pixels it covers.
struct Shape {
  uint32_t colour = 0;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 inclusive
  uint64_t pixels = 0;
};

// Shapes of equal colour joined by runs of at least three pixels (narrower
// ones cannot be a ring of the frame), as large as a page's frame could be.
std::vector<Shape> large_shapes(const Screenshot& shot) {
  std::vector<Run> runs;
  size_t row_start = 0;
  size_t previous_start = 0;
  for (int y = 0; y < shot.height; ++y) {
    previous_start = row_start;
    row_start = runs.size();
    for (int x = 0; x < shot.width;) {
      const uint32_t colour = shot.at(x, y);
      int end = x + 1;
      while (end < shot.width && shot.at(end, y) == colour) ++end;
      if (end - x >= 3) {
        const int index = static_cast<int>(runs.size());
        runs.push_back({y, x, end, colour, index});
      }
      x = end;
    }
    // Join each run to those above it of its colour that it touches.
    size_t above = previous_start;
    for (size_t i = row_start; i < runs.size(); ++i) {
      while (above < row_start && runs[above].x1 <= runs[i].x0) ++above;
      for (size_t j = above; j < row_start && runs[j].x0 < runs[i].x1; ++j) {
        if (runs[j].colour != runs[i].colour) continue;
        const int a = root_of(runs, static_cast<int>(i));
        const int b = root_of(runs, static_cast<int>(j));
        if (a != b) runs[std::max(a, b)].parent = std::min(a, b);
      }
    }
  }
  std::vector<int> shape_of(runs.size(), -1);
  std::vector<Shape> shapes;
  for (size_t i = 0; i < runs.size(); ++i) {
    const int root = root_of(runs, static_cast<int>(i));
    if (shape_of[root] < 0) {
      shape_of[root] = static_cast<int>(shapes.size());
      Shape shape;
      shape.colour = runs[i].colour;
      shape.x0 = runs[i].x0;
      shape.x1 = runs[i].x1 - 1;
      shape.y0 = shape.y1 = runs[i].y;
      shapes.push_back(shape);
    }
    Shape& shape = shapes[shape_of[root]];
    shape.x0 = std::min(shape.x0, runs[i].x0);
    shape.x1 = std::max(shape.x1, runs[i].x1 - 1);
    shape.y1 = std::max(shape.y1, runs[i].y);
    shape.pixels += runs[i].x1 - runs[i].x0;
  }
  std::vector<Shape> large;
  for (const Shape& shape : shapes) {
    const int width = shape.x1 - shape.x0 + 1;
    const int height = shape.y1 - shape.y0 + 1;
    const int smallest = chart_size(1).columns - 2;
    if (width >= 3 * smallest && height >= 3 * (chart_size(1).rows - 2) &&
        shape.pixels * 2 < static_cast<uint64_t>(width) * height) {
      large.push_back(shape);
    }
  }
  return large;
}

// The channel in which two colours differ most, and by how much.
int channel_apart(uint32_t a, uint32_t b) {
  int best = 0;
  for (int c = 1; c < 3; ++c) {
    const int da =
        std::abs(int(a >> (16 - 8 * c) & 255) - int(b >> (16 - 8 * c) & 255));
    const int db = std::abs(int(a >> (16 - 8 * best) & 255) -
                            int(b >> (16 - 8 * best) & 255));
    if (da > db) best = c;
  }
  return best;
}

// How much of a pixel between colours outside and inside is inside, 0 to 1.
double share_inside(uint32_t pixel, uint32_t outside, uint32_t inside) {
  const int c = channel_apart(outside, inside);
  const int shift = 16 - 8 * c;
  const double o = outside >> shift & 255;
  const double i = inside >> shift & 255;
  const double p = pixel >> shift & 255;
  if (o == i) return 0;
  return std::min(1.0, std::max(0.0, (p - o) / (i - o)));
}

// A page's frame found in a screenshot.
struct Frame {
  int page = 0;
  double left = 0;  // the bright ring's outer edges, in pixels
  double top = 0;
  double right = 0;
  double bottom = 0;
  double cell_width = 0;
  double cell_height = 0;
};

// What became of a shape that might be a frame.
enum Verdict { not_a_frame, frame_whole, frame_covered, frame_off_screen };

struct Examined {
  Verdict verdict = not_a_frame;
  Frame frame;
  std::string sides;  // the sides covered or off the screen
};

std::string sides_text(const bool side[4]) {
  const char* const names[4] = {side_top, side_right, side_bottom, side_left};
  std::vector<const char*> named;
  for (int i = 0; i < 4; ++i) {
    if (side[i]) named.push_back(names[i]);
  }
  std::string text;
  for (size_t i = 0; i < named.size(); ++i) {
    if (i > 0) text += i + 1 == named.size() ? sides_and : ", ";
    text += named[i];
  }
  return text;
}

// Along a line of pixels at(i), i from first to last: where the ring of
// colour inside starts, to a fraction of a pixel, coming from outside at
// step (+1 or -1) towards the pure pixel at pure. The partial pixels
// before it count by how much of the ring's colour they hold.
template <typename At>
double edge_before(At at, int pure, int step, int first, int last,
                   uint32_t inside) {
  const int reference = pure - 3 * step;
  if (reference < first || reference > last) return pure - (step < 0 ? -1 : 0);
  const uint32_t outside = at(reference);
  double partial = 0;
  for (int k = 1; k <= 2; ++k)
    partial += share_inside(at(pure - k * step), outside, inside);
  // In pixel-edge coordinates: pixel i spans i to i + 1.
  return step > 0 ? pure - partial : pure + 1 + partial;
}

Examined examine(const Screenshot& shot, const Shape& shape) {
  Examined result;
  const uint32_t bright = shape.colour;
  const int ym = (shape.y0 + shape.y1) / 2;
  const int xm = (shape.x0 + shape.x1) / 2;
  // The ring's thickness where it crosses the middle lines, on sides that
  // are there.
  const auto run_right = [&](int x, int y) {
    int end = x;
    while (end < shot.width && shot.at(end, y) == bright) ++end;
    return end - x;
  };
  const auto run_down = [&](int x, int y) {
    int end = y;
    while (end < shot.height && shot.at(x, end) == bright) ++end;
    return end - y;
  };
  const auto run_left = [&](int x, int y) {
    int end = x;
    while (end >= 0 && shot.at(end, y) == bright) --end;
    return x - end;
  };
  const auto run_up = [&](int x, int y) {
    int end = y;
    while (end >= 0 && shot.at(x, end) == bright) --end;
    return y - end;
  };
  // A side is there where the band along it, at its middle, is the ring's
  // colour all along.
  const int thick_x = std::max(run_right(shape.x0, ym), run_left(shape.x1, ym));
  const int thick_y = std::max(run_down(xm, shape.y0), run_up(xm, shape.y1));
  if (thick_x < 3 || thick_y < 3) return result;
  const int width = shape.x1 - shape.x0 + 1;
  const int height = shape.y1 - shape.y0 + 1;
  if (thick_x * 30 > width || thick_y * 10 > height) return result;
  bool covered[4] = {};
  const int band_y[2] = {shape.y0 + thick_y / 2, shape.y1 - thick_y / 2};
  const int band_x[2] = {shape.x1 - thick_x / 2, shape.x0 + thick_x / 2};
  for (int x = shape.x0; x <= shape.x1; ++x) {
    if (shot.at(x, band_y[0]) != bright) covered[0] = true;
    if (shot.at(x, band_y[1]) != bright) covered[2] = true;
  }
  for (int y = shape.y0; y <= shape.y1; ++y) {
    if (shot.at(band_x[0], y) != bright) covered[1] = true;
    if (shot.at(band_x[1], y) != bright) covered[3] = true;
  }
  // The frame's other rings: one colour outside and inside the bright one,
  // on a side that is there.
  bool rings = false;
  const auto ringed = [&](int x_out, int y_out, int x_in, int y_in) {
    if (x_out < 0 || y_out < 0 || x_out >= shot.width || y_out >= shot.height) {
      return;
    }
    const uint32_t out = shot.at(x_out, y_out);
    if (out != bright && out == shot.at(x_in, y_in)) rings = true;
  };
  if (!covered[3]) ringed(shape.x0 - 1, ym, shape.x0 + thick_x, ym);
  if (!covered[1]) ringed(shape.x1 + 1, ym, shape.x1 - thick_x, ym);
  if (!covered[0]) ringed(xm, shape.y0 - 1, xm, shape.y0 + thick_y);
  if (!covered[2]) ringed(xm, shape.y1 + 1, xm, shape.y1 - thick_y);
  if (!rings) return result;
  const bool off[4] = {shape.y0 == 0, shape.x1 == shot.width - 1,
                       shape.y1 == shot.height - 1, shape.x0 == 0};
  if (off[0] || off[1] || off[2] || off[3]) {
    result.verdict = frame_off_screen;
    result.sides = sides_text(off);
    return result;
  }
  if (covered[0] || covered[1] || covered[2] || covered[3]) {
    result.verdict = frame_covered;
    result.sides = sides_text(covered);
    return result;
  }
  // Whole: its edges to a fraction of a pixel, from the middle lines.
  const auto along_row = [&](int x) { return shot.at(x, ym); };
  const auto along_column = [&](int y) { return shot.at(xm, y); };
  const int last_x = shot.width - 1;
  const int last_y = shot.height - 1;
  const double outer_left =
      edge_before(along_row, shape.x0, 1, 0, last_x, bright);
  const double outer_right =
      edge_before(along_row, shape.x1, -1, 0, last_x, bright);
  const double inner_left = edge_before(
      along_row, shape.x0 + run_right(shape.x0, ym) - 1, -1, 0, last_x, bright);
  const double inner_right = edge_before(
      along_row, shape.x1 - run_left(shape.x1, ym) + 1, 1, 0, last_x, bright);
  const double outer_top =
      edge_before(along_column, shape.y0, 1, 0, last_y, bright);
  const double outer_bottom =
      edge_before(along_column, shape.y1, -1, 0, last_y, bright);
  const double inner_top =
      edge_before(along_column, shape.y0 + run_down(xm, shape.y0) - 1, -1, 0,
                  last_y, bright);
  const double inner_bottom = edge_before(
      along_column, shape.y1 - run_up(xm, shape.y1) + 1, 1, 0, last_y, bright);
  const double across = outer_right - outer_left;
  const double down = outer_bottom - outer_top;
  const double cell_x = (across - (inner_right - inner_left)) / 2;
  const double cell_y = (down - (inner_bottom - inner_top)) / 2;
  if (cell_x <= 0 || cell_y <= 0) return result;
  int page = 0;
  for (int p : {1, chart_all_page}) {
    const ChartSize size = chart_size(p);
    if (std::fabs(across / cell_x - (size.columns - 2)) < 2 &&
        std::fabs(down / cell_y - (size.rows - 2)) < 1.5) {
      page = p;
    }
  }
  if (page == 0) return result;
  const ChartSize size = chart_size(page);
  result.verdict = frame_whole;
  Frame& frame = result.frame;
  frame.page = page;
  frame.left = outer_left;
  frame.right = outer_right;
  frame.top = outer_top;
  frame.bottom = outer_bottom;
  frame.cell_width = across / (size.columns - 2);
  frame.cell_height = down / (size.rows - 2);
  return result;
}

bool whole_number(double value) {
  return std::fabs(value - std::nearbyint(value)) < 0.05;
}

std::string pixels_text(double value) {
  char text[32];
  std::snprintf(text, sizeof text, whole_number(value) ? "%.0f" : "%.2f",
                value);
  return text;
}

// One page's measurements.
struct PageRead {
  int page = 0;
  std::string screenshot;
  int cell_width = 0;
  int cell_height = 0;
  int left = 0;  // the frame's outer corner, the outer ring's
  int top = 0;
  std::vector<int> cells;        // measured
  std::vector<CellLight> light;  // theirs, by the same index
};

// The page a frame's mark names, or 0.
int page_marked(const Screenshot& shot, const Frame& frame, int left, int top,
                int cw, int ch) {
  const ChartSize size = chart_size(frame.page);
  const uint32_t bright = shot.at(left + cw + cw / 2, top + ch + ch / 2);
  int marked = 0;
  for (int column = chart_rings; column < size.columns - chart_rings;
       ++column) {
    const int x = left + column * cw + cw / 2;
    const int y = top + 2 * ch + ch / 2;
    if (shot.at(x, y) != bright) continue;
    if (marked != 0) return 0;
    marked = column;
  }
  for (int page = 1; page <= chart_pages; ++page) {
    if (chart_mark_column(page) == marked) {
      return (page == chart_all_page) == (frame.page == chart_all_page) ? page
                                                                        : 0;
    }
  }
  return 0;
}

// Every block of the page, each over a window a cell wide and high centred
// on it, in linear light.
void measure_page(const Screenshot& shot, PageRead* read) {
  const int cw = read->cell_width;
  const int ch = read->cell_height;
  for (int cell = 0; cell < cell_count; ++cell) {
    int x = 0;
    int y = 0;
    if (!chart_block_at(read->page, cell, &x, &y)) continue;
    const int x0 = read->left + (x + 1) * cw - cw / 2;
    const int y0 = read->top + (y + 1) * ch - ch / 2;
    double sum[3] = {};
    for (int py = y0; py < y0 + ch; ++py) {
      const unsigned char* p =
          &shot.rgb[3 * (static_cast<size_t>(py) * shot.width + x0)];
      for (int px = 0; px < cw; ++px, p += 3) {
        for (int c = 0; c < 3; ++c) sum[c] += linear_from_srgb(p[c]);
      }
    }
    const double count = static_cast<double>(cw) * ch;
    read->cells.push_back(cell);
    read->light.push_back({sum[0] / count, sum[1] / count, sum[2] / count});
  }
}

// The screenshot at path, or the status with *err set.
int load_screenshot(const std::string& path, Screenshot* shot,
                    std::string* err) {
  unsigned char head[512];
  const size_t length =
      read_head(std::filesystem::u8path(path), head, sizeof head);
  if (length > 0) {
    const PictureKind kind = picture_kind(head, length);
    if (kind == picture_jpeg) {
      *err = fill_line(line_chart_jpeg, path);
      return exit_image_failure;
    }
    if (kind != picture_png && kind != picture_bitmap) {
      *err = fill_line(line_chart_not_screenshot, path);
      return exit_image_failure;
    }
  }
  ScreenshotSink sink(shot);
  return read_picture(path.c_str(), &sink, err);
}

// The pages one screenshot shows, or the status with *err set.
int read_screenshot(const std::string& path, std::vector<PageRead>* pages,
                    std::string* err) {
  Screenshot shot;
  const int status = load_screenshot(path, &shot, err);
  if (status != exit_success) return status;
  std::string covered;
  std::string off_screen;
  bool found = false;
  for (const Shape& shape : large_shapes(shot)) {
    const Examined examined = examine(shot, shape);
    if (examined.verdict == frame_covered && covered.empty()) {
      covered = examined.sides;
    }
    if (examined.verdict == frame_off_screen && off_screen.empty()) {
      off_screen = examined.sides;
    }
    if (examined.verdict != frame_whole) continue;
    const Frame& frame = examined.frame;
    if (!whole_number(frame.cell_width) || !whole_number(frame.cell_height) ||
        !whole_number(frame.left) || !whole_number(frame.top)) {
      *err = fill_line(line_chart_resized, path, pixels_text(frame.cell_width),
                       pixels_text(frame.cell_height));
      return exit_image_failure;
    }
    PageRead read;
    read.screenshot = path;
    read.cell_width = static_cast<int>(std::nearbyint(frame.cell_width));
    read.cell_height = static_cast<int>(std::nearbyint(frame.cell_height));
    read.left = static_cast<int>(std::nearbyint(frame.left)) - read.cell_width;
    read.top = static_cast<int>(std::nearbyint(frame.top)) - read.cell_height;
    read.page = page_marked(shot, frame, read.left, read.top, read.cell_width,
                            read.cell_height);
    if (read.page == 0) {
      *err = fill_line(line_chart_no_mark, path);
      return exit_image_failure;
    }
    measure_page(shot, &read);
    pages->push_back(std::move(read));
    found = true;
  }
  if (found) return exit_success;
  if (!off_screen.empty()) {
    *err = fill_line(line_chart_off_screen, path, off_screen);
  } else if (!covered.empty()) {
    *err = fill_line(line_chart_cut, path, covered);
  } else {
    *err = fill_line(line_chart_not_found, path);
  }
  return exit_image_failure;
}

const char* glyph_name(int shade) {
  const char* const names[4] = {glyph_light, glyph_medium, glyph_dark,
                                glyph_full};
  return names[shade];
}

}  // namespace

int read_chart(const std::vector<std::string>& screenshots,
               ChartReading* reading, std::string* err) {
  std::vector<PageRead> pages;
  for (const std::string& path : screenshots) {
    const int status = read_screenshot(path, &pages, err);
    if (status != exit_success) return status;
  }
  // One console, each page once.
  for (size_t i = 0; i < pages.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (pages[i].page == pages[j].page) {
        const std::string where =
            pages[i].screenshot == pages[j].screenshot
                ? pages[i].screenshot
                : pages[j].screenshot + sides_and + pages[i].screenshot;
        *err = fill_line(line_chart_page_twice, pages[i].page, where);
        return exit_image_failure;
      }
    }
    if (pages[i].cell_width != pages[0].cell_width ||
        pages[i].cell_height != pages[0].cell_height) {
      *err = fill_line(line_chart_cell_sizes, pages[0].screenshot,
                       pages[i].screenshot, pages[0].cell_width,
                       pages[0].cell_height, pages[i].cell_width,
                       pages[i].cell_height);
      return exit_image_failure;
    }
  }
  // Every cell's light, the mean of the pages that show it.
  ConsoleLooks sum = {};
  std::vector<int> seen(cell_count);
  for (const PageRead& read : pages) {
    for (size_t i = 0; i < read.cells.size(); ++i) {
      for (int c = 0; c < 3; ++c) sum[read.cells[i]][c] += read.light[i][c];
      ++seen[read.cells[i]];
    }
  }
  for (int shade = 0; shade < 4; ++shade) {
    if (seen[make_cell(0, shade)] == 0) {
      *err = fill_line(line_chart_page_missing, shade + 1, shade + 1);
      return exit_image_failure;
    }
  }
  for (int cell = 0; cell < cell_count; ++cell) {
    for (int c = 0; c < 3; ++c)
      reading->looks[cell][c] = sum[cell][c] / seen[cell];
  }
  // The colours, from the blocks of one colour on itself.
  for (int i = 0; i < 16; ++i) {
    double light[3] = {};
    for (int shade = 0; shade < 4; ++shade) {
      for (int c = 0; c < 3; ++c) {
        light[c] += reading->looks[make_cell(i * 17, shade)][c] / 4;
      }
    }
    reading->colours[i] =
        static_cast<uint32_t>(srgb_from_linear(light[0])) << 16 |
        static_cast<uint32_t>(srgb_from_linear(light[1])) << 8 |
        static_cast<uint32_t>(srgb_from_linear(light[2]));
  }
  // A look no mix of its colours gives has something over it.
  const Console model = console_of(reading->colours);
  for (int cell = 0; cell < cell_count; ++cell) {
    const int attribute = cell_attribute(cell);
    const uint32_t fg = reading->colours[attribute & 15];
    const uint32_t bg = reading->colours[attribute >> 4];
    bool mixed = true;
    for (int c = 0; c < 3; ++c) {
      const int shift = 16 - 8 * c;
      const double f = fg >> shift & 255;
      const double b = bg >> shift & 255;
      const double code = srgb_value_from_linear(reading->looks[cell][c]) * 255;
      if (code < std::min(f, b) - 2 || code > std::max(f, b) + 2) mixed = false;
    }
    if (!mixed) {
      reading->looks[cell] = cell_light(cell, model);
      reading->modelled.push_back(fill_line(line_chart_cell_modelled, cell,
                                            attribute & 15, attribute >> 4,
                                            glyph_name(cell_shade(cell))));
    }
  }
  for (const PageRead& read : pages) {
    reading->from.push_back(
        fill_line(line_chart_measured, read.page, read.screenshot,
                  read.cell_width, read.cell_height,
                  std::to_string(read.left) + ", " + std::to_string(read.top)));
  }
  return exit_success;
}
