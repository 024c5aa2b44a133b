#ifndef QUORVEL_INPUT_IMAGE_PLANES_H_
#define QUORVEL_INPUT_IMAGE_PLANES_H_

#include <memory>

// A decoded image, whoever decoded it: red, green and blue planes of
// width x height samples each, row 0 at the top. A grey image has one
// plane for all three. alpha is its opacity (0 clear, 255 opaque) where the
// reader was asked for it and the image has it, otherwise null. Pixel i's
// sample of a plane is at [i * step]: step is 1 where each plane is apart,
// 3 or 4 where the pixels lie interleaved (red, green, blue and perhaps
// alpha side by side), as quorvel-fit's decoders write them so that the
// resize takes them without a copy. Only reading_as_shown gives a step
// other than 1. The planes live as long as pixels does.
struct ImagePlanes {
  int width = 0;
  int height = 0;
  const unsigned char* red = nullptr;
  const unsigned char* green = nullptr;
  const unsigned char* blue = nullptr;
  const unsigned char* alpha = nullptr;
  int step = 1;
  std::shared_ptr<const void> pixels;
};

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
