#include "input/bitmap_reader.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "input/lines.h"
#include "system/exit_status.h"
#include "system/input_file.h"

namespace {

// Where the decoders put the pixels, the colour table split into channels
// (the indices past its end marked), and the first pixel from the top left
// whose index lies beyond the table.
struct Planes {
  unsigned char* red;
  unsigned char* green;
  unsigned char* blue;
  unsigned char*
      alpha;  // null where no opacity is wanted, or the file has none
  int width;
  unsigned char table_red[256];
  unsigned char table_green[256];
  unsigned char table_blue[256];
  unsigned char beyond[256];
  int bad_row = INT_MAX;
  int bad_column = 0;
  int bad_index = 0;

  void note_bad(int row, int column, int index) {
    if (row < bad_row || (row == bad_row && column < bad_column)) {
      bad_row = row;
      bad_column = column;
      bad_index = index;
    }
  }

  // Pixel (x, y) from the top left takes table entry i.
  void put(int x, int y, unsigned char i) {
    const size_t at = static_cast<size_t>(y) * width + x;
    red[at] = table_red[i];
    green[at] = table_green[i];
    blue[at] = table_blue[i];
    if (beyond[i]) note_bad(y, x, i);
  }
};

int index_at(const unsigned char* data, int bits, int x) {
  if (bits == 8) return data[x];
  // The first pixel in a byte's highest bits.
  const size_t bit = static_cast<size_t>(x) * bits;
  return data[bit >> 3] >> (8 - bits - static_cast<int>(bit & 7)) &
         ((1 << bits) - 1);
}

void decode_indexed_row(const unsigned char* data, int bits, int y,
                        Planes* planes) {
  const int width = planes->width;
  const size_t at = static_cast<size_t>(y) * width;
  unsigned char* const red = planes->red + at;
  unsigned char* const green = planes->green + at;
  unsigned char* const blue = planes->blue + at;
  unsigned char beyond = 0;
  if (bits == 8) {  // most indexed bitmaps, so it gets a loop of its own
    for (int x = 0; x < width; ++x) {
      const unsigned char i = data[x];
      red[x] = planes->table_red[i];
      green[x] = planes->table_green[i];
      blue[x] = planes->table_blue[i];
      beyond |= planes->beyond[i];
    }
  } else {
    for (int x = 0; x < width; ++x) {
      const int i = index_at(data, bits, x);
      red[x] = planes->table_red[i];
      green[x] = planes->table_green[i];
      blue[x] = planes->table_blue[i];
      beyond |= planes->beyond[i];
    }
  }
  if (beyond == 0) return;
  for (int x = 0; x < width; ++x) {
    const int i = index_at(data, bits, x);
    if (planes->beyond[i]) {
      planes->note_bad(y, x, i);
      return;
    }
  }
}

// A channel under a mask, widened to 8 bits: its bits repeated from the top
// until eight are filled (5 bits: v << 3 | v >> 2), or its top 8 bits.
struct Channel {
  uint32_t mask;
  int shift;  // to the channel's lowest kept bit
  unsigned char widened[256];
};

Channel channel_for(uint32_t mask) {
  Channel channel;
  channel.mask = mask;
  int low = 0;
  int bits = 0;
  if (mask != 0) {
    while ((mask >> low & 1) == 0) ++low;
    while (low + bits < 32 && (mask >> (low + bits) & 1) != 0) ++bits;
  }
  const int kept = bits > 8 ? 8 : bits;
  channel.shift = low + bits - kept;
  for (int v = 0; v < 256; ++v) {
    int wide = 0;
    if (kept > 0 && v < (1 << kept)) {
      for (int at = 8 - kept; at > -kept; at -= kept) {
        wide |= at >= 0 ? v << at : v >> -at;
      }
    }
    channel.widened[v] = static_cast<unsigned char>(wide);
  }
  return channel;
}

template <int bytes>
void decode_masked_row(const unsigned char* data, const Channel* channels,
                       int y, Planes* planes) {
  const int width = planes->width;
  const size_t at = static_cast<size_t>(y) * width;
  unsigned char* const out[3] = {planes->red + at, planes->green + at,
                                 planes->blue + at};
  unsigned char* const alpha =
      planes->alpha != nullptr ? planes->alpha + at : nullptr;
  for (int x = 0; x < width; ++x) {
    const unsigned char* p = data + bytes * x;
    uint32_t v = p[0] | p[1] << 8;
    if (bytes == 4)
      v |= static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3])
                                                   << 24;
    for (int c = 0; c < 3; ++c) {
      out[c][x] =
          channels[c]
              .widened[(v & channels[c].mask) >> channels[c].shift & 0xFF];
    }
    if (alpha != nullptr) {
      alpha[x] =
          channels[3]
              .widened[(v & channels[3].mask) >> channels[3].shift & 0xFF];
    }
  }
}

void decode_bgr_row(const unsigned char* data, int y, Planes* planes) {
  const int width = planes->width;
  const size_t at = static_cast<size_t>(y) * width;
  for (int x = 0; x < width; ++x) {
    planes->blue[at + x] = data[3 * x];
    planes->green[at + x] = data[3 * x + 1];
    planes->red[at + x] = data[3 * x + 2];
  }
}

// What the decoders below give back: null when the pixel data is whole,
// otherwise what is wrong with it (a damage_ part of input/lines.h).
using Damage = const char*;

// Uncompressed rows, read a block of rows at a time.
Damage decode_rows(std::FILE* in, const BitmapFormat& format, Planes* planes) {
  Channel channels[4];
  if (format.coding == masked_pixels) {
    for (int c = 0; c < 3; ++c) channels[c] = channel_for(format.masks[c]);
    channels[3] = channel_for(format.alpha_mask);
  }
  const size_t stride = static_cast<size_t>(format.stride);
  const size_t block_rows =
      stride >= (size_t{1} << 20) ? 1 : (size_t{1} << 20) / stride;
  std::vector<unsigned char> block(block_rows * stride);
  for (int stored = 0; stored < format.height;) {
    const int count =
        static_cast<int>(std::min<size_t>(block_rows, format.height - stored));
    const size_t wanted = stride * count;
    if (std::fread(block.data(), 1, wanted, in) != wanted) {
      return damage_data_truncated;
    }
    for (int k = 0; k < count; ++k, ++stored) {
      const unsigned char* data = block.data() + stride * k;
      const int y = format.top_down ? stored : format.height - 1 - stored;
      switch (format.coding) {
        case indexed_pixels:
          decode_indexed_row(data, format.bits, y, planes);
          break;
        case masked_pixels:
          if (format.bits == 16) {
            decode_masked_row<2>(data, channels, y, planes);
          } else {
            decode_masked_row<4>(data, channels, y, planes);
          }
          break;
        case bgr_pixels: decode_bgr_row(data, y, planes); break;
        default: break;
      }
    }
  }
  return nullptr;
}

// The bytes of run-length data one at a time, through a buffer.
struct ByteSource {
  std::FILE* in;
  unsigned char buffer[1 << 16];
  size_t size = 0;
  size_t next = 0;

  bool get(int* byte) {
    if (next == size) {
      size = std::fread(buffer, 1, sizeof buffer, in);
      next = 0;
      if (size == 0) return false;
    }
    *byte = buffer[next++];
    return true;
  }
};

// Where run-length data writes next: column x of the row stored rows up
// from the bottom.
struct RunCursor {
  Planes* planes;
  int64_t width;
  int64_t rows;
  int64_t x = 0;
  int64_t stored = 0;

  // Pixels past the row's width are padding and dropped.
  void put(int index) {
    if (x < width) {
      planes->put(static_cast<int>(x), static_cast<int>(rows - 1 - stored),
                  static_cast<unsigned char>(index));
    }
    ++x;
  }
};

// count pixels as they are, padded to a whole 16-bit word. False when the
// data ends first.
bool decode_literal(ByteSource* source, int count, bool four, RunCursor* at) {
  const int bytes = four ? (count + 1) / 2 : count;
  for (int i = 0; i < bytes + (bytes & 1); ++i) {
    int byte;
    if (!source->get(&byte)) return false;
    if (i >= bytes) continue;
    if (four) {
      at->put(byte >> 4);
      if (2 * i + 1 < count) at->put(byte & 15);
    } else {
      at->put(byte);
    }
  }
  return true;
}

// 8- or 4-bit run-length data, bottom-up: runs, literal runs padded to 16
// bits, end of row, end of bitmap and skips. Pixels never set keep colour 0.
Damage decode_run_lengths(std::FILE* in, const BitmapFormat& format,
                          Planes* planes) {
  const bool four = format.coding == rle4_pixels;
  const int64_t width = format.width;
  const int64_t rows = format.height;
  auto source = std::make_unique<ByteSource>();
  source->in = in;
  RunCursor at{planes, width, rows};
  for (;;) {
    int count;
    int code;
    if (!source->get(&count)) {
      // Data that ends with its last pixel, or after the last row, is whole.
      if (at.stored >= rows || (at.stored == rows - 1 && at.x >= width)) {
        return nullptr;
      }
      return damage_run_lengths_truncated;
    }
    if (!source->get(&code)) {
      return damage_run_lengths_truncated;
    }
    if (code == 1 && count == 0) return nullptr;  // end of bitmap
    if (code == 2 && count == 0) {                // skip right and up
      int right;
      int up;
      if (!source->get(&right) || !source->get(&up)) {
        return damage_run_lengths_truncated;
      }
      at.x += right;
      at.stored += up;
      if (at.x > width || at.stored > rows) {
        return damage_past_last_row;
      }
      continue;
    }
    // A run, an end of row or a literal run: each needs a row to go in.
    if (at.stored >= rows) {
      return damage_past_last_row;
    }
    if (count > 0) {  // count pixels of one index, or of two alternating
      for (int i = 0; i < count; ++i) {
        at.put(four ? (i & 1 ? code & 15 : code >> 4) : code);
      }
    } else if (code == 0) {  // end of row
      ++at.stored;
      at.x = 0;
    } else if (!decode_literal(source.get(), code, four, &at)) {
      return damage_run_lengths_truncated;
    }
  }
}

}  // namespace

int decode_bitmap(std::FILE* in, const BitmapFormat& format,
                  const std::string& name, unsigned char* red,
                  unsigned char* green, unsigned char* blue,
                  unsigned char* alpha, std::string* err) {
  auto planes = std::make_unique<Planes>();
  planes->red = red;
  planes->green = green;
  planes->blue = blue;
  planes->alpha = format.alpha_mask != 0 ? alpha : nullptr;
  planes->width = format.width;
  for (int i = 0; i < 256; ++i) {
    const uint32_t rgb = i < format.colours ? format.table[i] : 0;
    planes->table_red[i] = static_cast<unsigned char>(rgb >> 16);
    planes->table_green[i] = static_cast<unsigned char>(rgb >> 8);
    planes->table_blue[i] = static_cast<unsigned char>(rgb);
    planes->beyond[i] = i >= format.colours;
  }

  Damage damage = damage_data_truncated;  // if the pixels cannot be reached
  if (seek_to(in, format.pixel_offset)) {
    if (format.coding == rle8_pixels || format.coding == rle4_pixels) {
      const size_t plane = static_cast<size_t>(format.width) * format.height;
      std::memset(red, planes->table_red[0], plane);
      std::memset(green, planes->table_green[0], plane);
      std::memset(blue, planes->table_blue[0], plane);
      damage = decode_run_lengths(in, format, planes.get());
    } else {
      damage = decode_rows(in, format, planes.get());
    }
  }
  std::string what = damage != nullptr ? damage : "";
  if (damage == nullptr && planes->bad_row != INT_MAX) {
    what = fill_line(damage_beyond_table, planes->bad_row, planes->bad_column,
                     planes->bad_index, format.colours);
  }
  if (what.empty()) return exit_success;
  return hand_back(damaged_line(name, "bitmap", what), exit_image_failure, err);
}
