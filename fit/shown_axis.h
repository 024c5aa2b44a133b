#ifndef QUORVEL_FIT_SHOWN_AXIS_H_
#define QUORVEL_FIT_SHOWN_AXIS_H_

// Where one axis of a stored picture lies once it is turned to be shown
// (EXIF's orientation, input/picture_sink.h): along the shown rows (across)
// or down the shown columns, and whether it runs the other way.
struct ShownAxis {
  bool across = true;
  bool reversed = false;

  // Stored index i of length as a shown index, and back.
  int shown(int i, int length) const { return reversed ? length - 1 - i : i; }
};

// The axis a stored row runs along.
inline ShownAxis stored_row_axis(int orientation) {
  switch (orientation) {
    case 2:
    case 3: return {true, true};
    case 5:
    case 6: return {false, false};
    case 7:
    case 8: return {false, true};
    default: return {true, false};
  }
}

// The axis a stored column runs along.
inline ShownAxis stored_column_axis(int orientation) {
  switch (orientation) {
    case 3:
    case 4: return {false, true};
    case 5:
    case 8: return {true, false};
    case 6:
    case 7: return {true, true};
    default: return {false, false};
  }
}

#endif  // QUORVEL_FIT_SHOWN_AXIS_H_
