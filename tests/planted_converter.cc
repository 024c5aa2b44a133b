// Stands in for an outside converter in the tests: it only leaves a mark in
// the folder it runs in, and fails.

#include <cstdio>

int main() {
  std::FILE* mark = std::fopen("planted-converter-ran", "w");
  if (mark != nullptr) std::fclose(mark);
  return 1;
}
