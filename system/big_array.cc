#include "system/big_array.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <stdlib.h>
#include <sys/mman.h>

#include <cstdio>
#include <cstring>
#elif defined(_WIN32)
#include <windows.h>
#endif

#if defined(__linux__)

void* allocate_big_block(size_t size) {
  const size_t huge_page = size_t{2} << 20;
  const size_t rounded = (size + huge_page - 1) / huge_page * huge_page;
  if (rounded < size) return nullptr;
  void* block = nullptr;
  if (posix_memalign(&block, huge_page, rounded == 0 ? 1 : rounded) != 0) {
    return nullptr;
  }
  // Only advice: where the kernel takes no huge pages, nothing changes.
  if (rounded != 0) madvise(block, rounded, MADV_HUGEPAGE);
  return block;
}

#else

void* allocate_big_block(size_t size) {
  return std::malloc(size == 0 ? 1 : size);
}

#endif

unsigned char* new_big_array(size_t size) {
  // Linux grants far more than it has and kills the process later; elsewhere
  // the run would page the machine to a standstill.
  if (!memory_available(size)) throw std::bad_alloc();
  void* const array = allocate_big_block(size);
  if (array == nullptr) throw std::bad_alloc();
  return static_cast<unsigned char*>(array);
}

void delete_big_array(unsigned char* array) { std::free(array); }

#if defined(__linux__)

// What the kernel reckons it can give without swapping: beyond that the
// run would page the machine to a standstill.
bool memory_available(uint64_t size) {
  std::FILE* info = std::fopen("/proc/meminfo", "r");
  if (info == nullptr) return true;
  uint64_t free_kb = 0;
  bool known = false;
  char line[256];
  while (std::fgets(line, sizeof line, info) != nullptr) {
    unsigned long long kb = 0;
    if (std::sscanf(line, "MemAvailable: %llu kB", &kb) == 1) {
      free_kb = kb;
      known = true;
    }
  }
  std::fclose(info);
  return !known || size / 1024 <= free_kb;
}

#elif defined(_WIN32)

// Physical memory still free, as on Linux: beyond it the run would page.
bool memory_available(uint64_t size) {
  MEMORYSTATUSEX status;
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return true;
  return size <= status.ullAvailPhys;
}

#else

bool memory_available(uint64_t) { return true; }

#endif
