#ifndef QUORVEL_FIT_FLAT_AREAS_H_
#define QUORVEL_FIT_FLAT_AREAS_H_

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "fit/shown_axis.h"
#include "input/picture_sink.h"

// For each pixel of a picture brought to columns x rows as shown
// (fit/resize.h), 1 where the area of the picture it comes from is of one
// colour alone, else 0: along an axis that shrinks, every pixel the new
// one covers, in part or whole; along one that grows or keeps its size,
// the one pixel it repeats. Worked out from the stored rows as they come
// (three samples a pixel, laid over the background), holding a few rows'
// worth of colours.
class FlatAreas {
 public:
  FlatAreas(const PictureLayout& layout, int columns, int rows);

  // The next repeat stored rows, from the top.
  void put_rows(const StoredRow& row, int repeat);

  // After the last row: one flag a pixel, rows from the top as shown.
  const std::vector<unsigned char>& flags() const { return flat_; }

 private:
  // The stored pixels [first, end) a new pixel takes along one axis.
  struct Span {
    int first;
    int end;
  };
  static std::vector<Span> spans(ShownAxis axis, int length, int count);
  void sum_up(const StoredRow& row);

  PictureLayout layout_;
  ShownAxis along_;  // a stored row's axis as shown
  ShownAxis down_;
  int columns_;
  std::vector<Span> along_spans_;  // by new pixel, as shown
  std::vector<Span> down_spans_;   // in the order the rows reach them
  // This row over each new pixel's span: one colour (its colour) or not.
  std::vector<uint64_t> row_colour_;
  std::vector<unsigned char> row_one_;
  std::vector<unsigned char> last_row_;  // to tell a row repeated
  bool have_last_ = false;
  // The new rows still taking stored ones: their first colour and flags.
  struct Open {
    std::vector<uint64_t> colour;
    std::vector<unsigned char> one;
  };
  std::deque<Open> open_;
  int next_open_ = 0;
  int next_unstarted_ = 0;
  int next_row_ = 0;
  std::vector<unsigned char> flat_;
};

#endif  // QUORVEL_FIT_FLAT_AREAS_H_
