/*
 * Reserves one inaccessible area and maps the shared memory over its middle, so the pointer handed
 * out lies kGuardBefore past the start of the area.
 */
#include "sys/link/machine_mapping.h"

#include <sys/mman.h>

namespace sys::link {

uint8_t* map_machine_memory(int fd) {
  const size_t whole = kGuardBefore + kMachineMemoryBytes + kGuardAfter;
  void* area = mmap(nullptr, whole, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (area == MAP_FAILED) return nullptr;
  uint8_t* memory = static_cast<uint8_t*>(area) + kGuardBefore;
  // MAP_FIXED replaces the reserved pages in place, which leaves PROT_NONE pages on both sides.
  if (mmap(memory, kMachineMemoryBytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED, fd, 0) ==
      MAP_FAILED) {
    munmap(area, whole);
    return nullptr;
  }
  return memory;
}

void unmap_machine_memory(uint8_t* memory) {
  if (memory == nullptr) return;
  munmap(memory - kGuardBefore, kGuardBefore + kMachineMemoryBytes + kGuardAfter);
}

}  // namespace sys::link
