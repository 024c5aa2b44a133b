// Stands in for an outside converter in the tests: it only leaves a mark
// where QUORVEL_TEST_MARK names (else in the folder it runs in), and fails.

#include <cstdio>
#include <cstdlib>

int main() {
  const char* where = std::getenv("QUORVEL_TEST_MARK");
  std::FILE* mark =
      std::fopen(where != nullptr ? where : "planted-converter-ran", "w");
  if (mark != nullptr) std::fclose(mark);
  return 1;
}
