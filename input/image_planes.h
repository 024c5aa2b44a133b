#ifndef QUORVEL_INPUT_IMAGE_PLANES_H_
#define QUORVEL_INPUT_IMAGE_PLANES_H_

#include <memory>

// A decoded image, whoever decoded it: red, green and blue planes of
// width x height bytes each, row 0 at the top. A grey image has one plane
// for all three. The planes live as long as pixels does.
struct ImagePlanes {
  int width = 0;
  int height = 0;
  const unsigned char* red = nullptr;
  const unsigned char* green = nullptr;
  const unsigned char* blue = nullptr;
  std::shared_ptr<const void> pixels;
};

#endif  // QUORVEL_INPUT_IMAGE_PLANES_H_
