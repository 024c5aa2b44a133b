#ifndef QUORVEL_INPUT_IMAGE_PLANES_H_
#define QUORVEL_INPUT_IMAGE_PLANES_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

// A decoded image, whoever decoded it: red, green and blue planes of
// width x height samples each, row 0 at the top. A grey image has one
// plane for all three. alpha is its opacity (0 clear, 255 opaque) where the
// reader was asked for it and the image has it, otherwise null. Pixel i's
// sample of a plane is at [i * step]: step is 1 where each plane is apart,
// 3 or 4 where the pixels lie interleaved (red, green, blue and perhaps
// alpha side by side), as quorvel-fit's decoders write them so that the
// resize takes them without a copy. depth is 8, or 16 where a decoder kept
// a 16-bit PNG's samples: then each sample is a uint16_t in the machine's
// byte order (the planes point at its first byte, and step counts
// samples). Only reading_as_shown gives a step other than 1 or a depth of
// 16. The planes live as long as pixels does.
struct ImagePlanes {
  int width = 0;
  int height = 0;
  const unsigned char* red = nullptr;
  const unsigned char* green = nullptr;
  const unsigned char* blue = nullptr;
  const unsigned char* alpha = nullptr;
  int step = 1;
  int depth = 8;
  std::shared_ptr<const void> pixels;
};

// Pixel i's sample of plane (one of image's): 0 to 255, or to 65535 at
// depth 16.
inline unsigned sample_at(const ImagePlanes& image, const unsigned char* plane,
                          size_t i) {
  if (image.depth == 16) {
    uint16_t value;
    std::memcpy(&value, plane + 2 * i * image.step, 2);
    return value;
  }
  return plane[i * image.step];
}

// The largest sample at the image's depth.
inline unsigned sample_top(const ImagePlanes& image) {
  return image.depth == 16 ? 65535 : 255;
}

// Whether a reader is to keep an image's alpha, or drop it and give the
// colours stored under it, as quorvel does.
enum Alpha { alpha_dropped, alpha_kept };

// How a program takes its images. quorvel reads the pixels as stored, by
// the readers its sprites have always come from. quorvel-fit reads a
// picture as a viewer shows it: by its content whatever its name, a PNG,
// JPEG or GIF by its own decoder with a JPEG's EXIF orientation applied,
// and any size the program can hold (the sprite's limit is the sprite's).
enum Reading { reading_stored, reading_as_shown };

#endif  // QUORVEL_INPUT_IMAGE_PLANES_H_
