#ifndef QUORVEL_FIT_BACKGROUND_H_
#define QUORVEL_FIT_BACKGROUND_H_

#include <cstdint>
#include <vector>

// Pixels laid over background (0xRRGGBB) by their opacity: each channel
// lin(colour) x a + lin(background) x (1 - a) in linear light, a the
// opacity from 0 to 1, encoded as sRGB and rounded half up. 16-bit samples
// stay 16-bit, each rounded half up.
class Background {
 public:
  Background(uint32_t background, int depth);

  // count pixels of four samples at the depth (red, green, blue, opacity)
  // into out as three, in the same order.
  void lay(const unsigned char* in, int count, unsigned char* out) const;

 private:
  int depth_;
  // 8 bits: each channel's colour at each opacity, 256 x 256 entries, as a
  // picture has millions of pixels and a channel only these; an opacity's
  // row worked out when a pixel first has it (an icon has a few).
  void make_row(int opacity) const;
  mutable std::vector<unsigned char> laid_[3];
  mutable std::vector<bool> made_;
  // 16 bits: every sample's light, and the background's; the table would
  // be 2^32 entries, so each pixel is worked out.
  std::vector<double> light_;
  double under_[3] = {0, 0, 0};
};

#endif  // QUORVEL_FIT_BACKGROUND_H_
