// Writes the benchmark's 24-bit bitmaps:
//   make_bitmaps photo WIDTH HEIGHT FILE   smooth gradients plus noise
//   make_bitmaps art WIDTH HEIGHT FILE     a few dozen colours in blocks
//   make_bitmaps every FILE                4096 x 4096, every 24-bit colour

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

}  // namespace

int main(int argc, char** argv) {
  const std::string kind = argc > 1 ? argv[1] : "";
  const bool every = kind == "every" && argc == 3;
  if (!every && !((kind == "photo" || kind == "art") && argc == 5)) {
    std::fprintf(stderr, "usage: make_bitmaps photo|art WIDTH HEIGHT FILE"
                         " | every FILE\n");
    return 2;
  }
  const int width = every ? 4096 : std::atoi(argv[2]);
  const int height = every ? 4096 : std::atoi(argv[3]);
  const char* const path = argv[every ? 2 : 4];
  const uint32_t stride = (width * 3 + 3) / 4 * 4;

  std::vector<unsigned char> file;
  file.push_back('B');
  file.push_back('M');
  put32(&file, 54 + stride * height);
  put32(&file, 0);
  put32(&file, 54);
  put32(&file, 40);
  put32(&file, width);
  put32(&file, height);
  put16(&file, 1);
  put16(&file, 24);
  put32(&file, 0);
  put32(&file, stride * height);
  put32(&file, 2835);
  put32(&file, 2835);
  put32(&file, 0);
  put32(&file, 0);
  file.resize(54 + static_cast<size_t>(stride) * height);

  uint32_t state = 12345;
  uint32_t art[48];
  for (uint32_t& colour : art) colour = next_random(&state) & 0xFFFFFF;
  for (int y = 0; y < height; ++y) {
    unsigned char* row = &file[54 + static_cast<size_t>(stride) * y];
    for (int x = 0; x < width; ++x) {
      int r, g, b;
      if (every) {
        const uint32_t colour = static_cast<uint32_t>(y) * 4096 + x;
        r = colour >> 16;
        g = (colour >> 8) & 0xFF;
        b = colour & 0xFF;
      } else if (kind == "photo") {
        const int noise = static_cast<int>(next_random(&state) % 41) - 20;
        r = clamp255(x * 255 / width + noise);
        g = clamp255(y * 255 / height + noise / 2);
        b = clamp255((x + y) * 255 / (width + height) - noise);
      } else {
        const uint32_t colour = art[(x / 16 * 7 + y / 16 * 3) % 48];
        r = colour >> 16;
        g = (colour >> 8) & 0xFF;
        b = colour & 0xFF;
      }
      row[3 * x] = static_cast<unsigned char>(b);
      row[3 * x + 1] = static_cast<unsigned char>(g);
      row[3 * x + 2] = static_cast<unsigned char>(r);
    }
  }
  std::FILE* out = std::fopen(path, "wb");
  if (out == nullptr || std::fwrite(file.data(), 1, file.size(), out) !=
                            file.size() || std::fclose(out) != 0) {
    std::perror(path);
    return 1;
  }
  return 0;
}
