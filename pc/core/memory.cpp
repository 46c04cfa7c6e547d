/*
 * Owns the shared memory object and its mapping, and records the one device window that CPU-side
 * accesses are checked against.
 */
#include "pc/core/memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

#include "sys/link/machine_mapping.h"

namespace pc {

Memory::Memory() {
  fd_ = memfd_create("pc-memory", MFD_CLOEXEC);
  if (fd_ < 0) throw std::runtime_error("memfd_create failed");
  if (ftruncate(fd_, kMemorySize) != 0) {
    // A constructor that throws gets no destructor call, so the descriptor is closed here.
    close(fd_);
    throw std::runtime_error("ftruncate of the machine's memory failed");
  }
  uint8_t* p = sys::link::map_machine_memory(fd_);
  if (p == nullptr) {
    close(fd_);
    throw std::runtime_error("mmap of the machine's memory failed");
  }
  view_.bytes = p;
}

Memory::~Memory() {
  sys::link::unmap_machine_memory(view_.bytes);
  close(fd_);
}

void Memory::claim_window(uint32_t base, uint32_t size, MemoryWindow* window) {
  view_.window_base = base;
  view_.window_size = size;
  view_.window = window;
}

void Memory::release_window() {
  view_.window_base = 0;
  // Size 0 switches the window off: the unsigned offset test can then never hold.
  view_.window_size = 0;
  view_.window = nullptr;
}

}  // namespace pc
