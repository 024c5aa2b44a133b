// Writes the benchmark's bitmaps:
//   make_bitmaps photo WIDTH HEIGHT FILE   24-bit: smooth gradients plus noise
//   make_bitmaps art WIDTH HEIGHT FILE     24-bit: a few dozen colours in blocks
//   make_bitmaps every FILE                24-bit: 4096 x 4096, every colour
//   make_bitmaps pal8 WIDTH HEIGHT FILE TWIN   8-bit, a 200-entry table
//   make_bitmaps rgb16 WIDTH HEIGHT FILE TWIN  16-bit, 5-6-5 masks
// The last two also write TWIN, the same picture as a 24-bit bitmap.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

uint32_t next_random(uint32_t* state) {
  *state = *state * 1664525u + 1013904223u;
  return *state >> 8;
}

void put16(std::vector<unsigned char>* out, uint32_t v) {
  out->push_back(v & 0xFF);
  out->push_back((v >> 8) & 0xFF);
}

void put32(std::vector<unsigned char>* out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

int clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// A bitmap's headers, colour table or masks included; the pixel data is
// left as zeros for the caller to fill.
std::vector<unsigned char> bitmap(int width, int height, int bits,
                                  const std::vector<uint32_t>& table,
                                  const std::vector<uint32_t>& masks,
                                  uint32_t* stride, uint32_t* offset) {
  *stride = (static_cast<uint32_t>(width) * bits + 31) / 32 * 4;
  *offset = 54 + 4 * static_cast<uint32_t>(table.size() + masks.size());
  std::vector<unsigned char> file;
  file.push_back('B');
  file.push_back('M');
  put32(&file, *offset + *stride * height);
  put32(&file, 0);
  put32(&file, *offset);
  put32(&file, 40);
  put32(&file, width);
  put32(&file, height);
  put16(&file, 1);
  put16(&file, bits);
  put32(&file, masks.empty() ? 0 : 3);
  put32(&file, *stride * height);
  put32(&file, 2835);
  put32(&file, 2835);
  put32(&file, static_cast<uint32_t>(table.size()));
  put32(&file, 0);
  for (uint32_t mask : masks) put32(&file, mask);
  for (uint32_t rgb : table) put32(&file, rgb);
  file.resize(*offset + static_cast<size_t>(*stride) * height);
  return file;
}

bool write_file(const char* path, const std::vector<unsigned char>& file) {
  std::FILE* out = std::fopen(path, "wb");
  if (out == nullptr ||
      std::fwrite(file.data(), 1, file.size(), out) != file.size() ||
      std::fclose(out) != 0) {
    std::perror(path);
    return false;
  }
  return true;
}

// The pixel at (x, y) of the three 24-bit pictures, as 0x00RRGGBB.
uint32_t picture(const std::string& kind, int x, int y, int width, int height,
                 uint32_t* state, const uint32_t* art) {
  if (kind == "every") return static_cast<uint32_t>(y) * 4096 + x;
  if (kind == "art") return art[(x / 16 * 7 + y / 16 * 3) % 48];
  const int noise = static_cast<int>(next_random(state) % 41) - 20;
  const int r = clamp255(x * 255 / width + noise);
  const int g = clamp255(y * 255 / height + noise / 2);
  const int b = clamp255((x + y) * 255 / (width + height) - noise);
  return static_cast<uint32_t>(r) << 16 | g << 8 | b;
}

void put_bgr(unsigned char* pixel, uint32_t rgb) {
  pixel[0] = rgb & 0xFF;
  pixel[1] = (rgb >> 8) & 0xFF;
  pixel[2] = (rgb >> 16) & 0xFF;
}

// A channel of n bits widened to 8 by repeating its bits from the top.
uint32_t widen(uint32_t v, int bits) {
  return bits == 5 ? (v << 3 | v >> 2) : (v << 2 | v >> 4);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string kind = argc > 1 ? argv[1] : "";
  const bool every = kind == "every" && argc == 3;
  const bool twin = (kind == "pal8" || kind == "rgb16") && argc == 6;
  if (!every && !twin && !((kind == "photo" || kind == "art") && argc == 5)) {
    std::fprintf(stderr,
                 "usage: make_bitmaps photo|art WIDTH HEIGHT FILE"
                 " | every FILE | pal8|rgb16 WIDTH HEIGHT FILE TWIN\n");
    return 2;
  }
  const int width = every ? 4096 : std::atoi(argv[2]);
  const int height = every ? 4096 : std::atoi(argv[3]);
  const char* const path = argv[every ? 2 : 4];

  uint32_t state = 12345;
  uint32_t art[48];
  for (uint32_t& colour : art) colour = next_random(&state) & 0xFFFFFF;
  std::vector<uint32_t> table;
  if (kind == "pal8") {
    for (int i = 0; i < 200; ++i)
      table.push_back(next_random(&state) & 0xFFFFFF);
  }
  const std::vector<uint32_t> masks =
      kind == "rgb16" ? std::vector<uint32_t>{0xF800, 0x07E0, 0x001F}
                      : std::vector<uint32_t>{};

  uint32_t stride;
  uint32_t offset;
  const int bits = kind == "pal8" ? 8 : kind == "rgb16" ? 16 : 24;
  std::vector<unsigned char> file =
      bitmap(width, height, bits, table, masks, &stride, &offset);
  uint32_t twin_stride;
  uint32_t twin_offset;
  std::vector<unsigned char> twin_file;
  if (twin) {
    twin_file = bitmap(width, height, 24, {}, {}, &twin_stride, &twin_offset);
  }
  for (int y = 0; y < height; ++y) {
    unsigned char* row = &file[offset + static_cast<size_t>(stride) * y];
    unsigned char* twin_row =
        twin ? &twin_file[twin_offset + static_cast<size_t>(twin_stride) * y]
             : nullptr;
    for (int x = 0; x < width; ++x) {
      uint32_t rgb;
      if (kind == "pal8") {
        // Blocks of table colours with a speckle of others.
        const uint32_t speckle = next_random(&state) % 8 == 0
                                     ? next_random(&state) % 200
                                     : (x / 8 * 7 + y / 8 * 3) % 200;
        row[x] = static_cast<unsigned char>(speckle);
        rgb = table[speckle];
      } else if (kind == "rgb16") {
        const uint32_t photo =
            picture("photo", x, y, width, height, &state, art);
        const uint32_t r = photo >> 19, g = (photo >> 10) & 63,
                       b = (photo >> 3) & 31;
        const uint32_t v = r << 11 | g << 5 | b;
        row[2 * x] = v & 0xFF;
        row[2 * x + 1] = v >> 8;
        rgb = widen(r, 5) << 16 | widen(g, 6) << 8 | widen(b, 5);
      } else {
        rgb = picture(kind, x, y, width, height, &state, art);
        put_bgr(row + 3 * x, rgb);
      }
      if (twin) put_bgr(twin_row + 3 * x, rgb);
    }
  }
  if (!write_file(path, file)) return 1;
  if (twin && !write_file(argv[5], twin_file)) return 1;
  return 0;
}
