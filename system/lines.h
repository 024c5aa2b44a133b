#ifndef QUORVEL_SYSTEM_LINES_H_
#define QUORVEL_SYSTEM_LINES_H_

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>

// How lines are made. Each layer keeps the lines it prints on standard error
// in its own lines.h (app/, sprite/, cells/, input/, view/, fit/), each
// line one literal on one source line that a search finds whole; "{}"
// stands for a value that fill_line puts in, in order: a file's name, a
// number, or a part of a line. The code that finds the failure fills the
// line in and hands it back (hand_back); only the program's top prints it.
// The manual pages and the README quote these lines; the tests compare
// them byte for byte. The help texts, which go to standard output, stay
// with their programs.

// The number of "{}" in text.
constexpr int count_holes(const char* text) {
  int holes = 0;
  for (; *text != '\0'; ++text) {
    if (text[0] == '{' && text[1] == '}') {
      ++holes;
      ++text;
    }
  }
  return holes;
}

// A line with Holes values to put in. The count is checked where the line
// is defined (a constexpr Line whose text has another count does not
// compile) and where it is filled (fill_line with another number of values
// does not compile). A line without values is a plain literal.
template <int Holes>
struct Line {
  constexpr explicit Line(const char* pattern) : text(pattern) {
    if (count_holes(pattern) != Holes) {
      throw "the line's text has another number of {} than its type says";
    }
  }
  const char* text;
};

// The words every layer shares.

// A file that cannot be had, with the system's reason where it gave one.
inline constexpr Line<1> line_not_regular_file{"{} is not a regular file."};
inline constexpr Line<1> line_cannot_read{"{} cannot be read."};
inline constexpr Line<2> line_cannot_read_because{"{} cannot be read: {}."};
inline constexpr Line<1> line_cannot_write{"{} cannot be written."};
inline constexpr Line<2> line_cannot_write_because{"{} cannot be written: {}."};
// A file of the user's where a program would write: replaced only when
// the user says so.
inline constexpr Line<1> line_output_exists{
    "{} exists: give --force to replace it."};

// A program's own console window, before it closes.
inline constexpr char line_press_a_key[] = "Press a key to close this window.";

// A file found damaged: its name, its kind ("bitmap", "image" for a netpbm
// file, "gzip file") and a part that says what is wrong.
inline constexpr Line<3> line_damaged{"{} is a damaged {}: {}."};

// An option a program does not have, then its usage.
inline constexpr Line<2> line_unknown_option{"Unknown option {}.\n{}"};

// pattern with each "{}" replaced by the next of values; a value is put in
// as it is, never searched for "{}" itself.
std::string fill_pattern(const char* pattern, const std::string* values,
                         size_t count);

inline std::string line_value(const std::string& text) { return text; }
inline std::string line_value(const char* text) { return text; }
template <typename Number,
          typename = std::enable_if_t<std::is_integral<Number>::value>>
std::string line_value(Number number) {
  return std::to_string(number);
}

// The line pattern makes with values (names, numbers, parts) in its "{}".
template <int Holes, typename... Values>
std::string fill_line(const Line<Holes>& pattern, const Values&... values) {
  static_assert(sizeof...(Values) == Holes,
                "fill_line takes one value for each {} of its line");
  const std::string filled[] = {std::string(), line_value(values)...};
  return fill_pattern(pattern.text, filled + 1, sizeof...(values));
}

// "<name> is a damaged <kind>: <what>."
inline std::string damaged_line(const std::string& name, const char* kind,
                                const std::string& what) {
  return fill_line(line_damaged, name, kind, what);
}

// Sets *err to line and returns status: a failure worded where it is found,
// handed back to the program's top, which prints it.
inline int hand_back(std::string line, int status, std::string* err) {
  *err = std::move(line);
  return status;
}

#endif  // QUORVEL_SYSTEM_LINES_H_
