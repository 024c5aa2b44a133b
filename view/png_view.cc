#include "view/png_view.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "cells/cell_look.h"
#include "system/big_array.h"
#include "system/exit_status.h"
#include "system/output_file.h"
#include "system/side_by_side.h"
#include "view/glyph_pattern.h"
#include "view/lines.h"

namespace {

// The encoder's row buffer, with the picture drawn in it (see
// write_png_view).
void* reserved_block = nullptr;
size_t reserved_size = 0;

// stb's row buffer is as large as the picture: on huge pages it takes a
// fraction of the page faults, which on some machines cost more than the
// compression. Blocks from here up go there.
constexpr size_t huge_block = size_t{32} << 20;

void* large_malloc(size_t size) {
  if (reserved_block != nullptr && size == reserved_size) {
    void* block = reserved_block;
    reserved_block = nullptr;
    return block;
  }
  if (size >= huge_block) return allocate_big_block(size);
  return std::malloc(size);
}

// One slice of the data deflated on its own, ending on a byte boundary
// (the last one with the final block), and its checksum.
struct Slice {
  const unsigned char* data = nullptr;
  size_t length = 0;
  bool last = false;
  // Not a vector: zero-filling room for the worst case costs more than
  // deflating into it.
  std::unique_ptr<unsigned char, decltype(&std::free)> deflated{nullptr,
                                                                &std::free};
  size_t deflated_length = 0;
  uLong adler = 1;
  bool ok = false;
};

void deflate_slice(Slice* slice) {
  z_stream stream = {};
  if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -15, 8,
                   Z_DEFAULT_STRATEGY) != Z_OK) {
    return;
  }
  const size_t room = deflateBound(&stream, slice->length) + 16;
  slice->deflated.reset(static_cast<unsigned char*>(large_malloc(room)));
  if (!slice->deflated) {
    deflateEnd(&stream);
    return;
  }
  stream.next_in = const_cast<unsigned char*>(slice->data);
  stream.avail_in = static_cast<uInt>(slice->length);
  stream.next_out = slice->deflated.get();
  stream.avail_out = static_cast<uInt>(room);
  const int result = deflate(&stream, slice->last ? Z_FINISH : Z_SYNC_FLUSH);
  slice->ok = slice->last ? result == Z_STREAM_END : result == Z_OK;
  slice->deflated_length = stream.total_out;
  deflateEnd(&stream);
  slice->adler = adler32_z(1, slice->data, slice->length);
}

// stb's own deflate is several times slower than zlib at its fastest, and
// these pictures are large: the data is deflated in slices side by side,
// one per processor, as one zlib stream (each slice without the history of
// the one before, which costs a little size).
unsigned char* zlib_compress(unsigned char* data, int length, int* out_length,
                             int) {
  const size_t total = static_cast<size_t>(length);
  const size_t least = size_t{4} << 20;
  size_t count =
      std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  count = std::max<size_t>(1, std::min(count, total / least));
  std::vector<Slice> slices(count);
  const size_t step = total / count;
  for (size_t i = 0; i < count; ++i) {
    slices[i].data = data + i * step;
    slices[i].length = i + 1 == count ? total - i * step : step;
    slices[i].last = i + 1 == count;
  }
  side_by_side(static_cast<int>(count), [&slices](int first, int end) {
    for (int i = first; i < end; ++i) deflate_slice(&slices[i]);
  });

  size_t size = 2 + 4;
  uLong adler = 1;
  for (const Slice& slice : slices) {
    if (!slice.ok) return nullptr;
    size += slice.deflated_length;
    adler =
        adler32_combine(adler, slice.adler, static_cast<z_off_t>(slice.length));
  }
  unsigned char* out = static_cast<unsigned char*>(std::malloc(size));
  if (out == nullptr) return nullptr;
  // The zlib header for a 32 KiB window at the fastest level.
  out[0] = 0x78;
  out[1] = 0x01;
  size_t at = 2;
  for (const Slice& slice : slices) {
    std::memcpy(out + at, slice.deflated.get(), slice.deflated_length);
    at += slice.deflated_length;
  }
  for (int shift = 24; shift >= 0; shift -= 8) {
    out[at++] = static_cast<unsigned char>(adler >> shift);
  }
  *out_length = static_cast<int>(size);
  return out;
}

}  // namespace

#define STBIW_ZLIB_COMPRESS zlib_compress
#define STBIW_MALLOC(size) large_malloc(size)
#define STBIW_REALLOC(block, size) std::realloc(block, size)
#define STBIW_FREE(block) std::free(block)
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

unsigned char channel(unsigned int colour, int shift) {
  return static_cast<unsigned char>(colour >> shift & 0xFF);
}

// Draws cell row y into the picture.
void draw_cell_row(const SpriteCells& cells, int y, int cell_width,
                   int cell_height, bool flat, Console console,
                   const GlyphPattern& pattern, size_t stride,
                   unsigned char* pixels) {
  std::vector<unsigned char> scratch;
  for (int x = 0; x < cells.width; ++x) {
    const size_t at = static_cast<size_t>(y) * cells.width + x;
    const unsigned char attribute = cells.attribute[at];
    const int shade = cells.shade[at];
    if (flat) {
      cell_look(cells.cell(at), console, pixels + 3 * at);
      continue;
    }
    const uint32_t colour[2] = {console_colours(console)[attribute >> 4],
                                console_colours(console)[attribute & 15]};
    const unsigned char* lit = pattern.lit(shade, x, y, &scratch).data();
    for (int dy = 0; dy < cell_height; ++dy) {
      unsigned char* out =
          pixels + (static_cast<size_t>(y) * cell_height + dy) * stride +
          static_cast<size_t>(x) * cell_width * 3;
      for (int dx = 0; dx < cell_width; ++dx) {
        const unsigned int c = colour[lit[dy * cell_width + dx]];
        *out++ = channel(c, 16);
        *out++ = channel(c, 8);
        *out++ = channel(c, 0);
      }
    }
  }
}

}  // namespace

int write_png_view(const SpriteCells& cells, const char* path, int cell_width,
                   int cell_height, bool flat, Console console,
                   std::string* err) {
  // One pixel holds no pattern: it shows the cell's look.
  if (cell_width == 1 && cell_height == 1) flat = true;
  if (flat) cell_width = cell_height = 1;
  const uint64_t columns = static_cast<uint64_t>(cells.width) * cell_width;
  const uint64_t rows = static_cast<uint64_t>(cells.height) * cell_height;
  // The encoder counts in int; the PNG format itself stops at 2^31 - 1.
  if (columns * rows * 3 > INT32_MAX - 4096) {
    return hand_back(
        fill_line(flat ? line_png_too_large : line_png_too_large_cells, columns,
                  rows),
        exit_image_failure, err);
  }
  // Nothing to draw; a PNG cannot be empty.
  if (columns == 0 || rows == 0) return exit_success;
  const size_t stride = static_cast<size_t>(columns) * 3;
  // The encoder copies the picture row by row from the top, each row behind
  // a filter byte, into a buffer of its own, and reads only the row it
  // filters and the one above it. The picture is drawn into that buffer
  // itself, far enough in that each filtered row lands on rows already
  // read: half the memory, and half the fresh pages, whose faults cost more
  // than the compression on some machines.
  const size_t lead = (stride + rows + 63) / 64 * 64;
  if (!memory_available(lead + stride * rows)) {
    return hand_back(line_no_memory_for_png, exit_image_failure, err);
  }
  reserved_size = (stride + 1) * rows;
  reserved_block = large_malloc(lead + stride * rows);
  if (reserved_block == nullptr) {
    return hand_back(line_no_memory_for_png, exit_image_failure, err);
  }
  unsigned char* const pixels =
      static_cast<unsigned char*>(reserved_block) + lead;
  const GlyphPattern pattern(cell_width, cell_height);
  side_by_side(cells.height, [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      draw_cell_row(cells, y, cell_width, cell_height, flat, console, pattern,
                    stride, pixels);
    }
  });
  // stb tries every row filter by default, which takes about as long as
  // the compression; "up" compresses these pictures as well or better.
  stbi_write_force_png_filter = 2;
  int length = 0;
  std::unique_ptr<unsigned char, decltype(&std::free)> png(
      stbi_write_png_to_mem(pixels, static_cast<int>(stride),
                            static_cast<int>(columns), static_cast<int>(rows),
                            3, &length),
      &std::free);
  std::free(reserved_block);  // if the encoder did not take it
  reserved_block = nullptr;
  if (!png) {
    return hand_back(line_no_memory_for_png, exit_image_failure, err);
  }
  return write_file(path, png.get(), static_cast<size_t>(length), err);
}
