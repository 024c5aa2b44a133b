// How fast map_image's mapping runs on one core: the palette search and
// the two grid lookups over 12 megapixels of random colours, best of five.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "sprite/palette.h"
#include "sprite/palette_search.h"

int main() {
  const size_t count = 12000000;
  std::vector<unsigned char> red(count), green(count), blue(count);
  uint32_t state = 99;
  for (size_t i = 0; i < count; ++i) {
    state = state * 1664525u + 1013904223u;
    red[i] = state >> 24;
    green[i] = state >> 16;
    blue[i] = state >> 8;
  }
  std::vector<unsigned char> index(count), attribute(count), shade(count);
  double best = 1e9;
  for (int run = 0; run < 5; ++run) {
    const auto start = std::chrono::steady_clock::now();
    map_pixels(red.data(), green.data(), blue.data(), count, attribute.data(),
               shade.data());
    const std::chrono::duration<double> took =
        std::chrono::steady_clock::now() - start;
    if (took.count() < best) best = took.count();
  }
  std::printf("%.1f\n", count / best / 1e6);
  return attribute[count / 2] == 0xAB ? 1 : 0;  // keep the work
}
