// The 1 MiB real-mode address space.
//
// The bytes live in a shared memory object so that a child process can map the
// same memory and a far pointer means the same bytes in both. A device may
// claim one window of the address space (the EGA claims A0000h-AFFFFh, where
// reads and writes go through its graphics controller instead of to RAM).
#pragma once

#include <cstdint>

namespace pc {

constexpr uint32_t kMemorySize = 0x100000;  // 1 MiB
constexpr uint32_t kAddressMask = kMemorySize - 1;

class MemoryWindow {
 public:
  virtual ~MemoryWindow() = default;
  virtual uint8_t window_read(uint32_t offset) = 0;
  virtual void window_write(uint32_t offset, uint8_t value) = 0;
};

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
    if (linear - window_base_ < window_size_) return window_->window_read(linear - window_base_);
    return bytes_[linear];
  }
  void write8(uint32_t linear, uint8_t value) {
    linear &= kAddressMask;
    if (linear - window_base_ < window_size_) {
      window_->window_write(linear - window_base_, value);
      return;
    }
    bytes_[linear] = value;
  }
  uint16_t read16(uint32_t linear) {
    return uint16_t(read8(linear) | (read8(linear + 1) << 8));
  }
  void write16(uint32_t linear, uint16_t value) {
    write8(linear, uint8_t(value));
    write8(linear + 1, uint8_t(value >> 8));
  }
  bool in_window(uint32_t linear) const {
    return ((linear & kAddressMask) - window_base_) < window_size_;
  }
  // Whether [linear, linear + count) stays in plain RAM: no window, no wrap.
  bool is_plain(uint32_t linear, uint32_t count) const {
    const uint32_t end = linear + count;
    return end <= kMemorySize && (window_size_ == 0 || end <= window_base_ ||
                                  linear >= window_base_ + window_size_);
  }

  // The RAM bytes themselves, bypassing any window: for the BIOS's own data,
  // for adapters that show plain memory, and for the shared mapping.
  uint8_t* bytes() { return bytes_; }
  const uint8_t* bytes() const { return bytes_; }
  uint16_t raw16(uint32_t linear) const {
    return uint16_t(bytes_[linear & kAddressMask] | (bytes_[(linear + 1) & kAddressMask] << 8));
  }
  void set_raw16(uint32_t linear, uint16_t value) {
    bytes_[linear & kAddressMask] = uint8_t(value);
    bytes_[(linear + 1) & kAddressMask] = uint8_t(value >> 8);
  }
  uint32_t raw32(uint32_t linear) const {
    return raw16(linear) | (uint32_t{raw16(linear + 2)} << 16);
  }
  void set_raw32(uint32_t linear, uint32_t value) {
    set_raw16(linear, uint16_t(value));
    set_raw16(linear + 2, uint16_t(value >> 16));
  }

  void claim_window(uint32_t base, uint32_t size, MemoryWindow* window);
  uint32_t window_base() const { return window_base_; }
  uint32_t window_size() const { return window_size_; }
  void release_window();

  // The file descriptor of the shared memory object, for a child to map.
  int shared_fd() const { return fd_; }

 private:
  int fd_ = -1;
  uint8_t* bytes_ = nullptr;
  uint32_t window_base_ = 0;
  uint32_t window_size_ = 0;
  MemoryWindow* window_ = nullptr;
};

}  // namespace pc
