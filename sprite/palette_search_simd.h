// The palette search over vectors of unsigned bytes, for any vector width.
// A file that includes this first defines, for its vector type V, the
// operations used below: splat<V>, load<V>, store, subs, adds, min_bytes,
// max_bytes, and_bits, and_not_bits, or_bits, equal, add and
// shift_right<N> (of 16-bit lanes). Everything here has internal linkage,
// so that code built for wider instructions stays in its own file.

#ifndef QUORVEL_SPRITE_PALETTE_SEARCH_SIMD_H_
#define QUORVEL_SPRITE_PALETTE_SEARCH_SIMD_H_

#include <cstddef>
#include <cstring>
#include <utility>

#include "sprite/palette.h"

// The distance is a sum of one term per channel, and entries 10-245 are the
// points of a grid (red and green at multiples of 0x20, blue of 0x40) whose
// first and last ten points are missing. What is left of the grid splits
// into five boxes of whole levels; in a box the nearest point has, in each
// channel, the nearest level clamped to the box, the lower level winning a
// tie as the lower index does. So a pixel needs only the five boxes' points
// and the twenty fixed entries, taken in the order of their indices so that
// only a strictly nearer one replaces the choice:
//   fixed 0-9; box 10-15 (blue 0, green 0x20, red 0x40-0xE0);
//   box 16-63 (blue 0, green 0x40-0xE0); box 64-191 (blue 0x40-0x80);
//   box 192-239 (blue 0xC0, green 0-0xA0);
//   box 240-245 (blue 0xC0, green 0xC0, red 0-0xA0); fixed 246-255.
// Entry 248 repeats entry 164 and can never win, so it is left out.

namespace {

using LowFixed = std::integer_sequence<int, 1, 2, 3, 4, 5, 6, 7, 8, 9>;
using HighFixed =
    std::integer_sequence<int, 246, 247, 249, 250, 251, 252, 253, 254, 255>;

constexpr int red_of(int i) { return (palette[i].rgb >> 16) & 0xFF; }
constexpr int green_of(int i) { return (palette[i].rgb >> 8) & 0xFF; }
constexpr int blue_of(int i) { return palette[i].rgb & 0xFF; }

// Sums saturate at 255, which is harmless: no colour's nearest entry lies
// further than 117 away.

template <typename V>
V absolute_difference(V a, V b) {
  return or_bits(subs(a, b), subs(b, a));
}

template <typename V>
V sum(V a, V b, V c) {
  return adds(adds(a, b), c);
}

// Level / 32 and level / 4 for levels that are multiples of 32: the bits a
// 16-bit shift moves across bytes are zero.
template <typename V>
V div32(V level) {
  return shift_right<5>(level);
}
template <typename V>
V div4(V level) {
  return shift_right<2>(level);
}

template <typename V>
void consider(V distance, V index, V* best, V* best_index) {
  const V not_nearer = equal(subs(*best, distance), splat<V>(0));
  *best = min_bytes(*best, distance);
  *best_index = or_bits(and_bits(not_nearer, *best_index),
                        and_not_bits(not_nearer, index));
}

template <typename V, int... I>
void consider_fixed(V r, V g, V b, V* best, V* best_index,
                    std::integer_sequence<int, I...>) {
  (consider(sum(absolute_difference(r, splat<V>(red_of(I))),
                absolute_difference(g, splat<V>(green_of(I))),
                absolute_difference(b, splat<V>(blue_of(I)))),
            splat<V>(I), best, best_index),
   ...);
}

template <typename V>
void search_block(const unsigned char* red, const unsigned char* green,
                  const unsigned char* blue, unsigned char* index) {
  const V r = load<V>(red);
  const V g = load<V>(green);
  const V b = load<V>(blue);
  const V lr = and_bits(adds(r, splat<V>(15)), splat<V>(0xE0));
  const V lg = and_bits(adds(g, splat<V>(15)), splat<V>(0xE0));
  const V lb = and_bits(adds(b, splat<V>(31)), splat<V>(0xC0));
  const V dr = absolute_difference(r, lr);
  const V dg = absolute_difference(g, lg);

  V best = adds(adds(r, g), b);
  V best_index = splat<V>(0);
  consider_fixed(r, g, b, &best, &best_index, LowFixed{});
  const V lr10 = max_bytes(lr, splat<V>(0x40));
  consider(sum(absolute_difference(r, lr10),
               absolute_difference(g, splat<V>(0x20)), b),
           add(div32(lr10), splat<V>(8)), &best, &best_index);
  const V lg16 = max_bytes(lg, splat<V>(0x40));
  consider(sum(dr, absolute_difference(g, lg16), b), add(div32(lr), div4(lg16)),
           &best, &best_index);
  const V lb64 = min_bytes(max_bytes(lb, splat<V>(0x40)), splat<V>(0x80));
  consider(sum(dr, dg, absolute_difference(b, lb64)),
           add(add(div32(lr), div4(lg)), lb64), &best, &best_index);
  const V lg192 = min_bytes(lg, splat<V>(0xA0));
  const V db192 = absolute_difference(b, splat<V>(0xC0));
  consider(sum(dr, absolute_difference(g, lg192), db192),
           add(add(div32(lr), div4(lg192)), splat<V>(192)), &best, &best_index);
  const V lr240 = min_bytes(lr, splat<V>(0xA0));
  consider(sum(absolute_difference(r, lr240),
               absolute_difference(g, splat<V>(0xC0)), db192),
           add(div32(lr240), splat<V>(240)), &best, &best_index);
  consider_fixed(r, g, b, &best, &best_index, HighFixed{});
  store(index, best_index);
}

template <typename V>
void search_blocks(const unsigned char* red, const unsigned char* green,
                   const unsigned char* blue, size_t count,
                   unsigned char* index) {
  constexpr size_t lanes = sizeof(V);
  size_t i = 0;
  for (; i + lanes <= count; i += lanes) {
    search_block<V>(red + i, green + i, blue + i, index + i);
  }
  if (i < count) {
    unsigned char r[lanes] = {}, g[lanes] = {}, b[lanes] = {}, found[lanes];
    std::memcpy(r, red + i, count - i);
    std::memcpy(g, green + i, count - i);
    std::memcpy(b, blue + i, count - i);
    search_block<V>(r, g, b, found);
    std::memcpy(index + i, found, count - i);
  }
}

}  // namespace

#endif  // QUORVEL_SPRITE_PALETTE_SEARCH_SIMD_H_
