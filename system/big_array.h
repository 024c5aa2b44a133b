#ifndef QUORVEL_SYSTEM_BIG_ARRAY_H_
#define QUORVEL_SYSTEM_BIG_ARRAY_H_

#include <cstddef>
#include <cstdint>

// A heap array of size bytes for the large arrays (grids, decoded pixels,
// output buffers), which run to tens of megabytes: where the system can, it is backed by huge pages,
// since the first touch of every 4 KB page costs a fault and on some
// machines the faults cost more than the whole mapping. Throws
// std::bad_alloc when memory cannot be had, or when the machine does not
// have that much free (see memory_available).
unsigned char* new_big_array(size_t size);

// The block under new_big_array, for code that needs malloc's kind of
// block (given back with std::free) and checks for null itself: size bytes
// on huge pages where the system has them, or null when they cannot be
// had. It does not ask memory_available.
void* allocate_big_block(size_t size);

// Gives back an array of new_big_array (the tool itself never does).
void delete_big_array(unsigned char* array);

// Whether the machine still has size bytes of physical memory free, and
// the process may still take them: within its own limits (on Linux
// RLIMIT_AS and RLIMIT_DATA, on Windows a job's memory limit), less what it
// holds already. An allocation that the system grants without having the
// memory (Linux overcommits) pages the machine or ends the process when
// its pages are first touched, and one past a limit fails after the work
// before it; this asks first. True where the system cannot tell.
// Memory that work side by side has promised (MemoryPromise) counts as
// taken, other than the asking thread's own.
bool memory_available(uint64_t size);

// While one lives, bytes of memory are this thread's to take: others'
// memory_available counts them as taken, so that pictures side by side do
// not each count on the same free memory.
class MemoryPromise {
 public:
  explicit MemoryPromise(uint64_t bytes);
  ~MemoryPromise();
  MemoryPromise(const MemoryPromise&) = delete;
  MemoryPromise& operator=(const MemoryPromise&) = delete;

 private:
  uint64_t bytes_;
};

// A ceiling on what the process holds, counted as its limits are, for a
// process that no limit of the system's can be put on (a fuzzer under the
// address sanitizer, whose shadow memory no address space limit allows).
// memory_available then also says no past it, less the resident memory
// the process holds already (Linux).
void set_memory_ceiling(uint64_t bytes);

#endif  // QUORVEL_SYSTEM_BIG_ARRAY_H_
