// The 1 MiB real-mode address space.
//
// The bytes live in a shared memory object so that a child process can map the
// same memory and a far pointer means the same bytes in both. A device may
// claim one window of the address space (the EGA claims A0000h-AFFFFh, where
// reads and writes go through its graphics controller instead of to RAM).
#pragma once

#include <cstdint>

#include "sys_native/memory_window.h"

namespace pc {

// A device window and the view of memory, as the fast paths of a program
// in this process reach them too.
using sys::native::MemoryView;
using sys::native::MemoryWindow;

constexpr uint32_t kMemorySize = 0x100000;  // 1 MiB
constexpr uint32_t kAddressMask = kMemorySize - 1;

class Memory {
 public:
  Memory();
  ~Memory();
  Memory(const Memory&) = delete;
  Memory& operator=(const Memory&) = delete;

  // CPU-side access, through the claimed window where there is one. Addresses
  // wrap at 1 MiB as on the 8086.
  uint8_t read8(uint32_t linear) {
    linear &= kAddressMask;
    if (linear - view_.window_base < view_.window_size)
      return view_.window->window_read(linear - view_.window_base);
    return view_.bytes[linear];
  }
  void write8(uint32_t linear, uint8_t value) {
    linear &= kAddressMask;
    if (linear - view_.window_base < view_.window_size) {
      view_.window->window_write(linear - view_.window_base, value);
      return;
    }
    view_.bytes[linear] = value;
  }
  uint16_t read16(uint32_t linear) { return uint16_t(read8(linear) | (read8(linear + 1) << 8)); }
  void write16(uint32_t linear, uint16_t value) {
    write8(linear, uint8_t(value));
    write8(linear + 1, uint8_t(value >> 8));
  }
  bool in_window(uint32_t linear) const {
    return ((linear & kAddressMask) - view_.window_base) < view_.window_size;
  }
  // Whether [linear, linear + count) stays in plain RAM: no window, no wrap.
  // A range whose end would pass 4 GiB (an address from a child process can
  // be anything) is not plain either.
  bool is_plain(uint32_t linear, uint32_t count) const {
    if (linear > kMemorySize || count > kMemorySize - linear) return false;
    const uint32_t end = linear + count;
    return view_.window_size == 0 || end <= view_.window_base ||
           linear >= view_.window_base + view_.window_size;
  }

  // The RAM bytes themselves, bypassing any window: for the BIOS's own data,
  // for adapters that show plain memory, and for the shared mapping.
  uint8_t* bytes() { return view_.bytes; }
  const uint8_t* bytes() const { return view_.bytes; }
  uint16_t raw16(uint32_t linear) const {
    return uint16_t(view_.bytes[linear & kAddressMask] |
                    (view_.bytes[(linear + 1) & kAddressMask] << 8));
  }
  void set_raw16(uint32_t linear, uint16_t value) {
    view_.bytes[linear & kAddressMask] = uint8_t(value);
    view_.bytes[(linear + 1) & kAddressMask] = uint8_t(value >> 8);
  }
  uint32_t raw32(uint32_t linear) const {
    return raw16(linear) | (uint32_t{raw16(linear + 2)} << 16);
  }
  void set_raw32(uint32_t linear, uint32_t value) {
    set_raw16(linear, uint16_t(value));
    set_raw16(linear + 2, uint16_t(value >> 16));
  }

  void claim_window(uint32_t base, uint32_t size, MemoryWindow* window);
  uint32_t window_base() const { return view_.window_base; }
  uint32_t window_size() const { return view_.window_size; }
  const MemoryView& view() const { return view_; }
  void release_window();

  // The file descriptor of the shared memory object, for a child to map.
  int shared_fd() const { return fd_; }

 private:
  int fd_ = -1;
  MemoryView view_;
};

}  // namespace pc
