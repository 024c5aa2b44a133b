/*
 * Hands out uninitialised byte blocks, on Linux aligned and rounded up to 2 MiB so that huge pages
 * can back them, throwing std::bad_alloc on failure.
 */
#include "sprite/big_array.h"

#include <new>

#if defined(__linux__)
#include <stdlib.h>
#include <sys/mman.h>
#endif

#if defined(__linux__)

unsigned char* new_big_array(size_t size) {
  const size_t huge_page = size_t{2} << 20;
  // 3 MiB becomes 4 MiB; near SIZE_MAX the sum wraps, leaving rounded below size.
  const size_t rounded = (size + huge_page - 1) / huge_page * huge_page;
  if (rounded < size) throw std::bad_alloc();
  void* array = nullptr;
  if (posix_memalign(&array, huge_page, rounded == 0 ? 1 : rounded) != 0) {
    throw std::bad_alloc();
  }
  // Only advice: where the kernel takes no huge pages, nothing changes.
  if (rounded != 0) madvise(array, rounded, MADV_HUGEPAGE);
  return static_cast<unsigned char*>(array);
}

// Memory from posix_memalign goes back through free, not delete[].
void delete_big_array(unsigned char* array) { free(array); }

#else

unsigned char* new_big_array(size_t size) {
  return new unsigned char[size == 0 ? 1 : size];
}

void delete_big_array(unsigned char* array) { delete[] array; }

#endif
