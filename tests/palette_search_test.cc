/*
 * Holds the fast palette searches to nearest_palette_index, the plain scan, and checks that
 * map_pixels turns colours into the attributes and shades of the right entries. The first test
 * fills a table of expected indices on several threads, then runs each search this build and
 * processor offer over the same colours and compares.
 */
#include "sprite/palette_search.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>
#include <vector>

#include "sprite/palette.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Asked in a nested condition, since a preprocessor without __has_feature could not parse the call
// even behind a defined() test.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

using Search = void (*)(const unsigned char*, const unsigned char*,
                        const unsigned char*, size_t, unsigned char*);

// Every 24-bit colour, red by red: 65536 greens and blues each time. Under
// the sanitizers, which slow the plain scan down, every 17th red.
TEST(SearchPalette, EveryWayMatchesThePlainScanForEveryColour) {
  // 17 divides 255, so the shorter run still includes both red 0 and red 255.
  const int red_step = kSanitized ? 17 : 1;
  std::vector<unsigned char> expected(1 << 24);
  std::vector<std::thread> workers;
  const unsigned cores = std::thread::hardware_concurrency();
  // hardware_concurrency may return 0 when the number is not known.
  const int threads = cores == 0 ? 2 : static_cast<int>(cores);
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&expected, t, threads] {
      // The threads take the reds in turn: with 4 threads and a step of 17, thread 1 does 17, 85,
      // 153 and 221. No two write the same element, so no lock is needed.
      for (int r = t * red_step; r < 256; r += threads * red_step) {
        for (int gb = 0; gb < 65536; ++gb) {
          // The index is the colour as 0xRRGGBB: red 0x12 with gb 0x3456 is element 0x123456,
          // green 0x34 and blue 0x56.
          expected[r << 16 | gb] = static_cast<unsigned char>(
              nearest_palette_index(r, gb >> 8, gb & 0xFF));
        }
      }
    });
  }
  for (std::thread& worker : workers) worker.join();

  const std::pair<const char*, Search> ways[] = {
    {"portable", search_palette_portable},
#if defined(__SSE2__)
    {"sse2", search_palette_sse2},
#endif
#if defined(QUORVEL_AVX2)
    {"avx2", __builtin_cpu_supports("avx2") ? search_palette_avx2 : nullptr},
#endif
    {"chosen", search_palette},
  };
  std::vector<unsigned char> red(65536), green(65536), blue(65536);
  std::vector<unsigned char> found(65536);
  for (int gb = 0; gb < 65536; ++gb) {
    green[gb] = static_cast<unsigned char>(gb >> 8);
    blue[gb] = static_cast<unsigned char>(gb & 0xFF);
  }
  for (const auto& way : ways) {
    if (way.second == nullptr) {
      std::printf("not on this processor: %s\n", way.first);
      continue;
    }
    int wrong = 0;
    for (int r = 0; r < 256; r += red_step) {
      std::fill(red.begin(), red.end(), static_cast<unsigned char>(r));
      // An odd count also sends a partial block through each way.
      way.second(red.data(), green.data(), blue.data(), 65535, found.data());
      // The one colour left over, green and blue both 255, goes through as a block of a single
      // pixel.
      way.second(red.data() + 65535, green.data() + 65535, blue.data() + 65535,
                 1, found.data() + 65535);
      for (int gb = 0; gb < 65536; ++gb) {
        // Each mismatch is counted, but only the first five of each way are printed.
        if (found[gb] != expected[r << 16 | gb] && wrong++ < 5) {
          ADD_FAILURE() << way.first << ": colour " << std::hex
                        << (r << 16 | gb) << " gives " << std::dec
                        << int(found[gb]) << ", not "
                        << int(expected[r << 16 | gb]);
        }
      }
    }
    EXPECT_EQ(wrong, 0) << way.first;
  }
}

TEST(MapPixels, GivesTheChosenEntrysAttributeAndShade) {
  // Black, white, an exact duplicate's first entry, and a tie between grid
  // points, across more than one internal block.
  const unsigned char r[] = {0x00, 0xFF, 0x00, 0x30};
  const unsigned char g[] = {0x00, 0xFF, 0x80, 0x30};
  const unsigned char b[] = {0x00, 0xFF, 0x80, 0x30};
  // The palette index expected for each of the four colours above, in the same order.
  const int entries[] = {0, 255, 6, 73};
  std::vector<unsigned char> red, green, blue;
  for (int i = 0; i < 1000; ++i) {
    red.push_back(r[i % 4]);
    green.push_back(g[i % 4]);
    blue.push_back(b[i % 4]);
  }
  std::vector<unsigned char> attribute(1000), shade(1000);
  map_pixels(red.data(), green.data(), blue.data(), 1000, attribute.data(),
             shade.data());
  for (int i = 0; i < 1000; ++i) {
    // ASSERT ends the test at the first wrong pixel, as the colours repeat every four pixels and
    // one mistake would be reported hundreds of times.
    ASSERT_EQ(attribute[i], palette[entries[i % 4]].attribute) << i;
    ASSERT_EQ(shade[i], palette[entries[i % 4]].shade) << i;
  }
}

}  // namespace
