#include "input/pnm_reader.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "input/lines.h"
#include "input/side_limit.h"
#include "system/exit_status.h"
#include "system/input_file.h"

namespace {

// The header as read so far, and where in the file the next byte is.
struct HeaderBytes {
  std::FILE* file = nullptr;
  uint64_t offset = 0;

  int get() {
    const int c = std::fgetc(file);
    if (c == EOF) return EOF;
    ++offset;
    return c;
  }
};

bool is_blank(int c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' ||
         c == '\f';
}

// The next byte, a comment (to the end of its line) read as the line end.
int get_skipping_comment(HeaderBytes* in) {
  int c = in->get();
  if (c != '#') return c;
  do {
    c = in->get();
  } while (c != EOF && c != '\n' && c != '\r');
  return c;
}

// A decimal number after blanks and comments; *end is the byte after it.
// Saturates rather than overflows. False when the file ends or a byte that
// is not a digit comes first.
bool read_number(HeaderBytes* in, uint64_t* value, int* end) {
  int c;
  do {
    c = get_skipping_comment(in);
  } while (is_blank(c));
  if (c == EOF || !std::isdigit(c)) {
    *end = c;
    return false;
  }
  uint64_t n = 0;
  for (; c != EOF && std::isdigit(c); c = get_skipping_comment(in)) {
    n = std::min<uint64_t>(n * 10 + static_cast<uint64_t>(c - '0'),
                           uint64_t{1} << 40);
  }
  *value = n;
  *end = c;
  return true;
}

// a * b, or the largest number where that would not fit.
uint64_t times(uint64_t a, uint64_t b) {
  return a != 0 && b > UINT64_MAX / a ? UINT64_MAX : a * b;
}

struct Fields {
  uint64_t width = 0;
  uint64_t height = 0;
  uint64_t depth = 1;
  uint64_t maxval = 1;
  std::string tuple_type;
};

// The header readers below give back what is wrong with the header (a
// damage_ part of input/lines.h), empty when it is whole.

// P1 to P6: width, height and (but for PBM) maxval, each after blanks and
// comments, then one blank byte.
std::string read_classic_header(HeaderBytes* in, int type, Fields* fields) {
  const bool has_maxval = type != 1 && type != 4;
  int end = 0;
  uint64_t* const numbers[3] = {&fields->width, &fields->height,
                                &fields->maxval};
  for (int i = 0; i < (has_maxval ? 3 : 2); ++i) {
    if (!read_number(in, numbers[i], &end)) {
      return end == EOF ? damage_pnm_header_cut : damage_pnm_not_number;
    }
  }
  if (end == EOF) return damage_pnm_header_cut;
  if (!is_blank(end)) return damage_pnm_no_blank_end;
  fields->depth = type == 3 || type == 6 ? 3 : 1;
  if (!has_maxval) fields->maxval = 1;
  return "";
}

// One line of a PAM header, without its line end. False at the file's end.
bool read_line(HeaderBytes* in, std::string* line) {
  line->clear();
  for (;;) {
    const int c = in->get();
    if (c == EOF) return false;
    if (c == '\n') return true;
    if (line->size() < 4096) line->push_back(static_cast<char>(c));
  }
}

bool parse_field(const std::string& value, uint64_t* number) {
  if (value.empty() || value.size() > 12) return false;
  *number = 0;
  for (char c : value) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    *number = *number * 10 + static_cast<uint64_t>(c - '0');
  }
  return true;
}

// PAM: lines of a keyword and its value up to ENDHDR; comments and blank
// lines between them.
std::string read_pam_header(HeaderBytes* in, Fields* fields) {
  bool seen[4] = {false, false, false, false};
  std::string line;
  for (;;) {
    if (!read_line(in, &line)) return damage_pnm_header_cut;
    const size_t start = line.find_first_not_of(" \t\r\v\f");
    if (start == std::string::npos || line[start] == '#') continue;
    const size_t key_end = line.find_first_of(" \t\r\v\f", start);
    const std::string key = line.substr(start, key_end - start);
    std::string value;
    if (key_end != std::string::npos) {
      const size_t value_start = line.find_first_not_of(" \t\r\v\f", key_end);
      const size_t value_end = line.find_last_not_of(" \t\r\v\f");
      if (value_start != std::string::npos) {
        value = line.substr(value_start, value_end + 1 - value_start);
      }
    }
    if (key == "ENDHDR") break;
    const char* const keys[4] = {"WIDTH", "HEIGHT", "DEPTH", "MAXVAL"};
    uint64_t* const numbers[4] = {&fields->width, &fields->height,
                                  &fields->depth, &fields->maxval};
    bool known = key == "TUPLTYPE";
    if (known) fields->tuple_type = value;
    for (int i = 0; i < 4 && !known; ++i) {
      if (key != keys[i]) continue;
      known = true;
      seen[i] = true;
      if (!parse_field(value, numbers[i])) {
        return fill_line(damage_pam_field, key);
      }
    }
    if (!known) return damage_pam_line;
  }
  const char* const keys[4] = {"WIDTH", "HEIGHT", "DEPTH", "MAXVAL"};
  for (int i = 0; i < 4; ++i) {
    if (!seen[i]) return fill_line(damage_pam_missing, keys[i]);
  }
  return "";
}

// Which samples a PAM's tuple type names: grey or colour, and how many
// samples a pixel has with alpha. Empty means what the depth says.
std::string pam_channels(const Fields& fields, bool* colour) {
  const std::string& type = fields.tuple_type;
  struct Known {
    const char* name;
    uint64_t depth;
    bool colour;
  };
  const Known known[] = {{"BLACKANDWHITE", 1, false},
                         {"BLACKANDWHITE_ALPHA", 2, false},
                         {"GRAYSCALE", 1, false},
                         {"GRAYSCALE_ALPHA", 2, false},
                         {"RGB", 3, true},
                         {"RGB_ALPHA", 4, true}};
  if (type.empty()) {
    if (fields.depth < 1 || fields.depth > 4) {
      return fill_line(damage_pam_depth, fields.depth);
    }
    *colour = fields.depth >= 3;
    return "";
  }
  for (const Known& k : known) {
    if (type != k.name) continue;
    if (fields.depth != k.depth) {
      return fill_line(damage_pam_tuple_depth, type, fields.depth);
    }
    *colour = k.colour;
    return "";
  }
  return fill_line(damage_pam_tuple, type);
}

// What the reader needs of a header that passed the checks.
void describe(int type, const Fields& fields, bool colour, uint64_t offset,
              PnmFormat* format) {
  format->type = type;
  format->width = static_cast<int>(fields.width);
  format->height = static_cast<int>(fields.height);
  format->depth = static_cast<int>(fields.depth);
  format->colour = colour;
  // Grey or colour with one sample more: the opacity.
  format->has_alpha = fields.depth == 2 || fields.depth == 4;
  format->maxval = static_cast<uint32_t>(fields.maxval);
  format->data_offset = offset;
}

}  // namespace

int check_pnm(std::FILE* file, uint64_t file_size, const std::string& name,
              std::string* err, PnmFormat* format, int max_side) {
  *format = PnmFormat();
  HeaderBytes in;
  in.file = file;
  const int p = in.get();
  const int digit = in.get();
  if (p != 'P' || digit == EOF || !std::isdigit(digit)) return exit_success;
  format->is_pnm = true;
  const auto damaged = [&](const std::string& what) {
    return hand_back(damaged_line(name, "image", what), exit_image_failure,
                     err);
  };
  const int type = digit - '0';
  const int next = get_skipping_comment(&in);
  // P8, P9 and longer numbers are the library's own extensions.
  if (type < 1 || type > 7 || (next != EOF && std::isdigit(next))) {
    return hand_back(fill_line(line_kind_not_converted, name),
                     exit_image_failure, err);
  }
  if (next == EOF) return damaged(damage_pnm_header_cut);
  if (!is_blank(next)) return damaged(fill_line(damage_pnm_magic, type));

  Fields fields;
  std::string what = type == 7 ? read_pam_header(&in, &fields)
                               : read_classic_header(&in, type, &fields);
  if (!what.empty()) return damaged(what);
  bool colour = type == 3 || type == 6;
  if (type == 7) what = pam_channels(fields, &colour);
  if (!what.empty()) return damaged(what);
  if (fields.width == 0 || fields.height == 0) {
    return damaged(fill_line(damage_size, fields.width, fields.height));
  }
  if (fields.maxval == 0 || fields.maxval > 65535) {
    return damaged(fill_line(damage_pnm_maxval, fields.maxval));
  }

  // The least the pixel data can take: a byte a sample as text (a digit or
  // a PBM bit), a bit a pixel in P4, one or two bytes a sample raw.
  const uint64_t area = times(fields.width, fields.height);
  const uint64_t sample_bytes = fields.maxval > 255 ? 2 : 1;
  uint64_t needed = times(times(area, fields.depth), sample_bytes);
  if (type <= 3) needed = times(area, fields.depth);
  if (type == 4) needed = times((fields.width + 7) / 8, fields.height);
  if (in.offset > file_size || needed > file_size - in.offset) {
    return damaged(
        fill_line(damage_pnm_claims_more, fields.width, fields.height));
  }
  if (fields.width > static_cast<uint64_t>(max_side) ||
      fields.height > static_cast<uint64_t>(max_side)) {
    return hand_back(too_large_line(max_side), exit_failure, err);
  }

  describe(type, fields, colour, in.offset, format);
  return exit_success;
}

namespace {

// 8-bit values for every sample up to the maxval: round(v * 255 / maxval),
// halves up.
std::vector<unsigned char> scale_table(uint32_t maxval) {
  std::vector<unsigned char> table(maxval + 1);
  for (uint32_t v = 0; v <= maxval; ++v) {
    table[v] = static_cast<unsigned char>(
        (static_cast<uint64_t>(v) * 510 + maxval) / (2 * uint64_t{maxval}));
  }
  return table;
}

std::string above_maxval(const PnmFormat& format, int y, int x,
                         uint32_t value) {
  return fill_line(damage_pnm_above_maxval, y, x, value, format.maxval);
}

// The decoders below give back what is wrong with the pixel data (a
// damage_ part of input/lines.h), empty when it is whole.

// Where decoded rows go.
struct PnmPlanes {
  const PnmFormat& format;
  unsigned char* red;
  unsigned char* green;
  unsigned char* blue;
  unsigned char* alpha;  // null where no opacity is wanted, or none is stored
  std::vector<unsigned char> scale;

  // One row of samples as stored (a PBM's bits already as 0 black, 1
  // white). False at a sample above the maxval.
  bool put_row(const uint16_t* samples, int y) {
    // Locals, which the byte stores below cannot be taken to change.
    const int depth = format.depth;
    const int width = format.width;
    const uint32_t maxval = format.maxval;
    const unsigned char* const to_8_bits = scale.data();
    const size_t row = static_cast<size_t>(y) * width;
    unsigned char* const r = red + row;
    unsigned char* const g = green + row;
    unsigned char* const b = blue + row;
    const int second = format.colour ? 1 : 0;
    const int third = format.colour ? 2 : 0;
    for (int x = 0; x < width; ++x) {
      const uint16_t* pixel = samples + static_cast<size_t>(x) * depth;
      for (int c = 0; c < depth; ++c) {
        if (pixel[c] > maxval) return false;
      }
      r[x] = to_8_bits[pixel[0]];
      g[x] = to_8_bits[pixel[second]];
      b[x] = to_8_bits[pixel[third]];
    }
    return true;
  }

  // The row's opacity, its pixels' last samples, where it is wanted: apart
  // from put_row, whose loop is tighter without it.
  void put_alpha(const uint16_t* samples, int y) {
    if (alpha == nullptr) return;
    const int depth = format.depth;
    unsigned char* const out = alpha + static_cast<size_t>(y) * format.width;
    for (int x = 0; x < format.width; ++x) {
      out[x] = scale[samples[static_cast<size_t>(x) * depth + depth - 1]];
    }
  }

  // The damage in a row put_row would not take: its first sample above
  // the maxval.
  std::string row_damage(const uint16_t* samples, int y) const {
    const size_t count = static_cast<size_t>(format.width) * format.depth;
    size_t i = 0;
    while (i + 1 < count && samples[i] <= format.maxval) ++i;
    return above_maxval(format, y, static_cast<int>(i / format.depth),
                        samples[i]);
  }
};

// Raw samples, a block of rows at a time: one or two bytes (big-endian) a
// sample, or a P4's bits, rows padded to a byte.
std::string decode_raw(std::FILE* file, PnmPlanes* planes) {
  const PnmFormat& format = planes->format;
  const size_t samples = static_cast<size_t>(format.width) * format.depth;
  const size_t sample_bytes = format.maxval > 255 ? 2 : 1;
  const size_t stride =
      format.type == 4 ? (format.width + 7) / 8 : samples * sample_bytes;
  const size_t block_rows = std::max<size_t>(1, (size_t{1} << 20) / stride);
  std::vector<unsigned char> block(block_rows * stride);
  std::vector<uint16_t> row(samples);
  for (int y = 0; y < format.height; y += static_cast<int>(block_rows)) {
    const size_t rows =
        std::min<size_t>(block_rows, static_cast<size_t>(format.height - y));
    if (std::fread(block.data(), stride, rows, file) != rows) {
      return damage_pnm_data_cut;
    }
    for (size_t r = 0; r < rows; ++r) {
      const unsigned char* in = block.data() + r * stride;
      for (size_t i = 0; i < samples; ++i) {
        if (format.type == 4) {
          row[i] = (in[i >> 3] >> (7 - (i & 7)) & 1) ? 0 : 1;
        } else if (sample_bytes == 2) {
          row[i] = static_cast<uint16_t>(in[2 * i] << 8 | in[2 * i + 1]);
        } else {
          row[i] = in[i];
        }
      }
      const int y_here = y + static_cast<int>(r);
      if (!planes->put_row(row.data(), y_here)) {
        return planes->row_damage(row.data(), y_here);
      }
      planes->put_alpha(row.data(), y_here);
    }
  }
  return "";
}

// Plain samples: decimal numbers between blanks, or a PBM's 0 and 1
// characters, with or without blanks between them.
std::string decode_plain(std::FILE* file, PnmPlanes* planes) {
  const PnmFormat& format = planes->format;
  const bool bilevel = format.type == 1;
  const size_t samples = static_cast<size_t>(format.width) * format.depth;
  std::vector<uint16_t> row(samples);
  HeaderBytes in;  // comments may stand between the samples too
  in.file = file;
  int c = get_skipping_comment(&in);
  for (int y = 0; y < format.height; ++y) {
    for (size_t i = 0; i < samples; ++i) {
      while (is_blank(c)) c = get_skipping_comment(&in);
      if (c == EOF) return damage_pnm_data_cut;
      if (!std::isdigit(c) || (bilevel && c != '0' && c != '1')) {
        return damage_pnm_not_sample;
      }
      if (bilevel) {
        row[i] = c == '1' ? 0 : 1;
        c = get_skipping_comment(&in);
        continue;
      }
      uint32_t value = 0;
      for (; c != EOF && std::isdigit(c); c = get_skipping_comment(&in)) {
        value = std::min<uint32_t>(value * 10 + static_cast<uint32_t>(c - '0'),
                                   1000000);
      }
      if (value > format.maxval) {
        return above_maxval(format, y, static_cast<int>(i / format.depth),
                            value);
      }
      row[i] = static_cast<uint16_t>(value);
    }
    if (!planes->put_row(row.data(), y)) {
      return planes->row_damage(row.data(), y);
    }
    planes->put_alpha(row.data(), y);
  }
  return "";
}

}  // namespace

int decode_pnm(std::FILE* file, const PnmFormat& format,
               const std::string& name, unsigned char* red,
               unsigned char* green, unsigned char* blue, unsigned char* alpha,
               std::string* err) {
  PnmPlanes planes{format,
                   red,
                   green,
                   blue,
                   format.has_alpha ? alpha : nullptr,
                   scale_table(format.maxval)};
  std::string what = damage_pnm_data_cut;  // if the pixels cannot be reached
  if (seek_to(file, format.data_offset)) {
    what = format.type <= 3 ? decode_plain(file, &planes)
                            : decode_raw(file, &planes);
  }
  if (what.empty()) return exit_success;
  return hand_back(damaged_line(name, "image", what), exit_image_failure, err);
}
