#include "system/big_array.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#elif defined(_WIN32)
#include <windows.h>
// After windows.h.
#include <psapi.h>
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

namespace {

uint64_t memory_ceiling = 0;  // none

}  // namespace

void set_memory_ceiling(uint64_t bytes) { memory_ceiling = bytes; }

#if defined(__linux__)

namespace {

// The kilobytes a "Name: N kB" line of a /proc file gives, if it has one.
bool kilobytes_in(const char* path, const char* name, uint64_t* kilobytes) {
  std::FILE* info = std::fopen(path, "r");
  if (info == nullptr) return false;
  const size_t length = std::strlen(name);
  bool known = false;
  char line[256];
  while (std::fgets(line, sizeof line, info) != nullptr) {
    unsigned long long kb = 0;
    if (std::strncmp(line, name, length) == 0 && line[length] == ':' &&
        std::sscanf(line + length + 1, "%llu kB", &kb) == 1) {
      *kilobytes = kb;
      known = true;
    }
  }
  std::fclose(info);
  return known;
}

// Whether size bytes more stay within the process's limit of resource,
// which counts what /proc/self/status calls counted.
bool within_limit(int resource, const char* counted, uint64_t size) {
  rlimit limit;
  if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return true;
  }
  uint64_t used_kb = 0;
  if (!kilobytes_in("/proc/self/status", counted, &used_kb)) used_kb = 0;
  const uint64_t used = used_kb * 1024;
  return used < limit.rlim_cur && size <= limit.rlim_cur - used;
}

}  // namespace

// What the kernel reckons it can give without swapping: beyond that the
// run would page the machine to a standstill. And the process's own
// limits: its address space (ulimit -v) and its data (ulimit -d).
static bool free_for(uint64_t size) {
  if (!within_limit(RLIMIT_AS, "VmSize", size) ||
      !within_limit(RLIMIT_DATA, "VmData", size)) {
    return false;
  }
  if (memory_ceiling != 0) {
    uint64_t resident_kb = 0;
    kilobytes_in("/proc/self/status", "VmRSS", &resident_kb);
    const uint64_t resident = resident_kb * 1024;
    if (resident >= memory_ceiling || size > memory_ceiling - resident) {
      return false;
    }
  }
  uint64_t free_kb = 0;
  return !kilobytes_in("/proc/meminfo", "MemAvailable", &free_kb) ||
         size / 1024 <= free_kb;
}

#elif defined(_WIN32)

// Physical memory still free, as on Linux: beyond it the run would page.
// And a job's limits, for this process and for the job, less what this
// process has committed (a job's other processes are not counted).
static bool free_for(uint64_t size) {
  MEMORYSTATUSEX status;
  status.dwLength = sizeof status;
  if (GlobalMemoryStatusEx(&status) && size > status.ullAvailPhys) {
    return false;
  }
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION job;
  if (!QueryInformationJobObject(nullptr, JobObjectExtendedLimitInformation,
                                 &job, sizeof job, nullptr)) {
    return true;  // not in a job
  }
  PROCESS_MEMORY_COUNTERS_EX counters;
  counters.cb = sizeof counters;
  uint64_t used = 0;
  if (GetProcessMemoryInfo(
          GetCurrentProcess(),
          reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
          sizeof counters)) {
    used = counters.PrivateUsage;
  }
  const DWORD flags = job.BasicLimitInformation.LimitFlags;
  const auto within = [&](uint64_t limit) {
    return used < limit && size <= limit - used;
  };
  if ((flags & JOB_OBJECT_LIMIT_PROCESS_MEMORY) &&
      !within(job.ProcessMemoryLimit)) {
    return false;
  }
  return !(flags & JOB_OBJECT_LIMIT_JOB_MEMORY) || within(job.JobMemoryLimit);
}

#else

static bool free_for(uint64_t) { return true; }

#endif

namespace {
// What work side by side has promised it will take, all of it and this
// thread's own.
std::atomic<uint64_t> promised{0};
thread_local uint64_t promised_here = 0;
}  // namespace

bool memory_available(uint64_t size) {
  const uint64_t others = promised.load() - promised_here;
  return size <= UINT64_MAX - others && free_for(size + others);
}

MemoryPromise::MemoryPromise(uint64_t bytes) : bytes_(bytes) {
  promised += bytes;
  promised_here += bytes;
}

MemoryPromise::~MemoryPromise() {
  promised -= bytes_;
  promised_here -= bytes_;
}
