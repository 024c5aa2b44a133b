#ifndef QUORVEL_CELLS_TEXT_NUMBER_H_
#define QUORVEL_CELLS_TEXT_NUMBER_H_

#include <cstdlib>
#include <string>

// A whole number from 0 to most in the text files the programs read (a
// looks table, a frames file): digits alone, nine at most; false for
// anything else.
inline bool parse_whole(const std::string& word, long most, int* number) {
  if (word.empty() || word.size() > 9) return false;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
  }
  const long value = std::atol(word.c_str());
  if (value > most) return false;
  *number = static_cast<int>(value);
  return true;
}

#endif  // QUORVEL_CELLS_TEXT_NUMBER_H_
