// The BIOS keyboard buffer in the data area: a ring of words (scan code high,
// character low) between the start and end pointers at 0040:0080 and
// 0040:0082 (001Eh and 003Eh, 16 words), with the head at 0040:001A where
// INT 16h takes keys and the tail at 0040:001C where INT 9 puts them. Head
// equal to tail means empty, so the ring holds one key less than its size.
//
// The pointers are offsets in segment 0040h and are read from memory at each
// use, as the BIOS does, so a program that moves the buffer is followed.
#pragma once

#include <cstdint>

namespace pc {

class Memory;

class KeyboardBuffer {
 public:
  explicit KeyboardBuffer(Memory& memory) : memory_(memory) {}

  // The power-on state: the ring at 001Eh-003Dh, empty.
  void reset();
  // Empties the ring (head and tail back to the start).
  void flush();

  bool empty() const;
  // Appends a key; false, and nothing stored, when the ring is full.
  bool put(uint16_t key);
  // The key at the head; only when not empty.
  uint16_t peek() const;
  // Removes and returns the key at the head; only when not empty.
  uint16_t take();

 private:
  uint16_t next(uint16_t pointer) const;
  uint16_t field(uint16_t offset) const;
  void set_field(uint16_t offset, uint16_t value);

  Memory& memory_;
};

}  // namespace pc
