// Stands in for an outside converter in the tests: it only leaves a mark
// where QUORVEL_TEST_MARK names (else in the folder it runs in), and fails;
// with QUORVEL_TEST_SLEEP it first takes that many seconds, as a converter
// busy with a large picture does.

#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main() {
  const char* where = std::getenv("QUORVEL_TEST_MARK");
  std::FILE* mark =
      std::fopen(where != nullptr ? where : "planted-converter-ran", "w");
  if (mark != nullptr) std::fclose(mark);
  const char* seconds = std::getenv("QUORVEL_TEST_SLEEP");
  if (seconds != nullptr) Sleep(static_cast<DWORD>(std::atoi(seconds)) * 1000);
  return 1;
}
