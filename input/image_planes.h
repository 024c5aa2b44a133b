#ifndef QUORVEL_INPUT_IMAGE_PLANES_H_
#define QUORVEL_INPUT_IMAGE_PLANES_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "input/side_limit.h"

// A decoded image, whoever decoded it: red, green and blue planes of
// width x height samples each, row 0 at the top. A grey image has one
// plane for all three. alpha is its opacity (0 clear, 255 opaque) where the
// reader was asked for it and the image has it, otherwise null. Pixel i's
// sample of a plane is at [i * step]: step is 1 where each plane is apart
// (every reader's), 3 or 4 where the pixels lie interleaved (red, green,
// blue and perhaps alpha side by side). depth is 8, or 16 for samples that
// are each a uint16_t in the machine's byte order (the planes point at its
// first byte, and step counts samples). The planes live as long as pixels
// does.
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

// How a program takes its images, rule by rule.
struct ReadingRules {
  // The content alone decides who reads a file, whatever its name (a
  // picture named photo.txt is read as the PNG it is); otherwise a name
  // that leads the image library to one of its readers counts too, and a
  // name it would take further (.pdf, say) is refused.
  bool by_content;
  // A PNG, JPEG or GIF is read by the tool's own decoders
  // (input/picture_decoders.h), not converted by ImageMagick.
  bool own_decoders;
  // Every bitmap is read by the tool's own reader; otherwise those the
  // library reads right go to the library, as they always have.
  bool bitmaps_by_tool;
  // A file that cannot be opened gets the tool's own line; otherwise the
  // library reports it in its own words.
  bool own_line_for_unopened;
  // A pipe, or standard input named "-", is taken into the work folder as
  // it comes and read from there; otherwise a pipe is not a regular file,
  // and "-" a name like any other.
  bool streams;
  // The longest side taken (input/side_limit.h).
  int max_side;
  // The opacity comes too where the image has one, or the colours stored
  // under it.
  Alpha alpha;
};

// quorvel: the pixels as stored, by the readers its sprites have always
// come from, within a sprite's sides.
inline constexpr ReadingRules reading_stored{
    false, false, false, false, false, max_sprite_side, alpha_dropped};
// quorvel-fit: a picture as a viewer shows it, of any size the program can
// bring to a sprite's.
inline constexpr ReadingRules reading_as_shown{
    true, true, true, true, true, max_picture_side, alpha_kept};

#endif  // QUORVEL_INPUT_IMAGE_PLANES_H_
