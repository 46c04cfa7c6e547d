// A device that claims a window of the address space (the EGA's planes at
// A000h): reads and writes there go to it instead of to RAM.
#pragma once

#include <cstdint>

namespace sys::native {

class MemoryWindow {
 public:
  virtual ~MemoryWindow() = default;
  virtual uint8_t window_read(uint32_t offset) = 0;
  virtual void window_write(uint32_t offset, uint8_t value) = 0;
  // REP MOVSB from one place in the window to another: a read and a write
  // per byte, ascending. A device may take the whole move in one call.
  virtual void window_copy(uint32_t to, uint32_t from, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) window_write(to + i, window_read(from + i));
  }
};

// The memory as the CPU meets it: the 1 MiB of RAM and the one window a
// device claims. A program in the machine's process reaches it directly too.
struct MemoryView {
  uint8_t* bytes = nullptr;
  uint32_t window_base = 0;
  uint32_t window_size = 0;
  MemoryWindow* window = nullptr;
};

}  // namespace sys::native
