#include "pc/core/memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace pc {

Memory::Memory() {
  fd_ = memfd_create("pc-memory", MFD_CLOEXEC);
  if (fd_ < 0) throw std::runtime_error("memfd_create failed");
  if (ftruncate(fd_, kMemorySize) != 0) {
    close(fd_);
    throw std::runtime_error("ftruncate of the machine's memory failed");
  }
  void* p = mmap(nullptr, kMemorySize, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  if (p == MAP_FAILED) {
    close(fd_);
    throw std::runtime_error("mmap of the machine's memory failed");
  }
  bytes_ = static_cast<uint8_t*>(p);
}

Memory::~Memory() {
  munmap(bytes_, kMemorySize);
  close(fd_);
}

void Memory::claim_window(uint32_t base, uint32_t size, MemoryWindow* window) {
  window_base_ = base;
  window_size_ = size;
  window_ = window;
}

void Memory::release_window() {
  window_base_ = 0;
  window_size_ = 0;
  window_ = nullptr;
}

}  // namespace pc
