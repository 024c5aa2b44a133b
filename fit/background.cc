/*
 * Lays four-sample pixels over one solid colour in linear light. The constructor prepares tables
 * by depth: lay looks 8-bit results up in a table that make_row fills one opacity at a time, and
 * computes 16-bit pixels directly. Though const, lay writes the mutable tables at 8 bits, so
 * threads sharing an object need a lock.
 */
#include "fit/background.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cells/colour.h"

Background::Background(uint32_t background, int depth) : depth_(depth) {
  for (int c = 0; c < 3; ++c) {
    const int channel = background >> (16 - 8 * c) & 0xFF;
    const double under = linear_from_srgb(channel);
    under_[c] = under;
    if (depth == 16) continue;
    laid_[c].resize(256 * 256);
  }
  made_.assign(256, false);
  if (depth == 16) {
    light_.resize(65536);
    for (int v = 0; v < 65536; ++v) {
      light_[v] = linear_from_srgb_value(v / 65535.0);
    }
  }
}

void Background::make_row(int a) const {
  const double opacity = a / 255.0;
  for (int c = 0; c < 3; ++c) {
    unsigned char* row = &laid_[c][a * 256];
    for (int v = 0; v < 256; ++v) {
      row[v] = static_cast<unsigned char>(srgb_from_linear(
          linear_from_srgb(v) * opacity + under_[c] * (1 - opacity)));
    }
  }
  made_[a] = true;
}

void Background::lay(const unsigned char* in, int count,
                     unsigned char* out) const {
  if (depth_ == 8) {
    for (int x = 0; x < count; ++x, in += 4, out += 3) {
      if (!made_[in[3]]) make_row(in[3]);
      // Opacity 128 with a sample of 10 reads entry 128 * 256 + 10 = 32778.
      const int a = in[3] * 256;
      for (int c = 0; c < 3; ++c) out[c] = laid_[c][a + in[c]];
    }
    return;
  }
  for (int x = 0; x < count; ++x, in += 8, out += 6) {
    uint16_t samples[4];
    // Copied out because in need not be aligned for uint16_t.
    std::memcpy(samples, in, sizeof samples);
    const double opacity = samples[3] / 65535.0;
    for (int c = 0; c < 3; ++c) {
      const double mixed =
          light_[samples[c]] * opacity + under_[c] * (1 - opacity);
      const uint16_t value = static_cast<uint16_t>(
          std::floor(srgb_value_from_linear(mixed) * 65535 + 0.5));
      std::memcpy(out + 2 * c, &value, 2);
    }
  }
}
