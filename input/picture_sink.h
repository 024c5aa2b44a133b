#ifndef QUORVEL_INPUT_PICTURE_SINK_H_
#define QUORVEL_INPUT_PICTURE_SINK_H_

#include <cstddef>
#include <string>

// A picture that flows from its decoder row by row, as stored, so that
// whoever takes it holds only what it makes of the rows: memory follows
// what is made, not the picture.

// What a picture's rows hold, known before the first of them.
struct PictureLayout {
  int width = 0;  // as stored, in pixels
  int height = 0;
  // How the stored picture is turned to be shown, by EXIF's numbers: 1 as
  // stored, 2 mirrored left to right, 3 turned half round, 4 mirrored top
  // to bottom, 5 mirrored along the diagonal, 6 turned a quarter
  // clockwise, 7 mirrored along the other diagonal, 8 turned a quarter
  // anticlockwise.
  int orientation = 1;
  // Samples a pixel, interleaved: 3 red, green, blue; 4 with the opacity
  // last (0 clear, the largest sample opaque), not premultiplied.
  int channels = 3;
  // Bits a sample: 8, one byte; or 16, a uint16_t in the machine's byte
  // order.
  int depth = 8;

  bool turned_sideways() const { return orientation >= 5 && orientation <= 8; }
  int shown_width() const { return turned_sideways() ? height : width; }
  int shown_height() const { return turned_sideways() ? width : height; }
  size_t pixel_bytes() const {
    return static_cast<size_t>(channels) * (depth / 8);
  }
};

// One stored row, or several alike: the pixels from left to left + count
// are samples' (count pixels of the layout's kind), and every other pixel
// of the row is fill (one pixel): a GIF's frame on its clear screen. A
// whole row has left 0, count the width and no fill; a row of fill alone
// has count 0.
struct StoredRow {
  const unsigned char* samples = nullptr;
  int left = 0;
  int count = 0;
  const unsigned char* fill = nullptr;
};

class PictureSink {
 public:
  virtual ~PictureSink() = default;

  // Once, before any row. Returns 0 to take the rows, or the exit status
  // with *err set to the line (the decoder then stops, and hands both
  // back as they are).
  virtual int begin(const PictureLayout& layout, std::string* err) = 0;

  // The next repeat stored rows, from the top, each as row says.
  virtual void put_rows(const StoredRow& row, int repeat) = 0;
  // After the last row, where the file holds count frames of an animation
  // of which only the first came.
  virtual void frames_left(int count) { (void)count; }
};

// An animation's frames as a viewer shows them, one after the other: each
// frame composited over those before it, on the animation's screen, handed
// whole to a sink of its own.
class FrameSinks {
 public:
  virtual ~FrameSinks() = default;
  // The sink for frame index (from 0), shown for delay milliseconds; it is
  // begun, given the frame's rows, and then finished (frame_done) before
  // the next frame's is asked for.
  virtual PictureSink* frame(int index, int delay) = 0;
  virtual void frame_done(int index) = 0;
  // After the last frame: how often the animation plays, 0 for ever.
  virtual void loops(int count) = 0;
};

#endif  // QUORVEL_INPUT_PICTURE_SINK_H_
