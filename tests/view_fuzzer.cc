// libFuzzer target: bytes as a sprite file through quorvel-view's reader
// and, for what it takes, every output: the terminal's text, whole and cut
// to a narrower terminal, a PNG at a small cell size, the flat PNG, and the
// bitmap that converts back.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "cells/cell_bitmap.h"
#include "cells/sprite_reader.h"
#include "view/png_view.h"
#include "view/terminal_view.h"

namespace {

const std::string& folder() {
  static const std::string path = [] {
    char name[] = "/tmp/quorvel-view-fuzz-XXXXXX";
    if (mkdtemp(name) == nullptr) abort();
    return std::string(name);
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input = folder() + "/input.spr";
  std::FILE* file = std::fopen(input.c_str(), "wb");
  if (file == nullptr) abort();
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  SpriteCells cells;
  std::string err;
  if (!read_sprite(input.c_str(), &cells, &err)) return 0;
  size_t text = 0;
  for (int y = 0; cells.width > 0 && y < cells.height; ++y) {
    text += terminal_row(cells, y, cells.width).size();
    text += terminal_row(cells, y, cells.width / 2).size();
  }
  if (text == 0 && cells.width > 0 && cells.height > 0) abort();
  write_png_view(cells, (folder() + "/out.png").c_str(), 2, 3, false,
                 console_classic, &err);
  write_png_view(cells, (folder() + "/flat.png").c_str(), 8, 16, true,
                 console_campbell, &err);
  CellsLost lost;
  if (write_cell_bitmap(cells, (folder() + "/out.bmp").c_str(), console_classic,
                        &lost, &err) == 0 &&
      lost.count > static_cast<uint64_t>(cells.width) * cells.height) {
    abort();
  }
  return 0;
}
