/*
 * The ring's pointers live only in the machine's memory, so the program running there and these
 * methods share one state, and reset() has to come first because flush() and next() take the
 * ring's bounds from it.
 */
#include "pc/input/keyboard_buffer.h"

#include "pc/core/bios_data_area.h"
#include "pc/core/memory.h"

namespace pc {

uint16_t KeyboardBuffer::field(uint16_t offset) const {
  return memory_.raw16(bda::at(offset));
}

void KeyboardBuffer::set_field(uint16_t offset, uint16_t value) {
  memory_.set_raw16(bda::at(offset), value);
}

void KeyboardBuffer::reset() {
  set_field(bda::kKeyboardStart, bda::kKeyboardBuffer);
  set_field(bda::kKeyboardEnd, bda::kKeyboardBufferEnd);
  flush();
}

void KeyboardBuffer::flush() {
  const uint16_t start = field(bda::kKeyboardStart);
  set_field(bda::kKeyboardHead, start);
  set_field(bda::kKeyboardTail, start);
}

uint16_t KeyboardBuffer::next(uint16_t pointer) const {
  pointer = uint16_t(pointer + 2);
  return pointer >= field(bda::kKeyboardEnd) ? field(bda::kKeyboardStart) : pointer;
}

bool KeyboardBuffer::empty() const {
  return field(bda::kKeyboardHead) == field(bda::kKeyboardTail);
}

bool KeyboardBuffer::put(uint16_t key) {
  const uint16_t tail = field(bda::kKeyboardTail);
  const uint16_t after = next(tail);
  // With the head at 1Eh, fifteen keys bring the tail to 3Ch; a sixteenth would wrap it to 1Eh,
  // equal to the head, and the full ring would read as empty.
  if (after == field(bda::kKeyboardHead)) return false;
  set_field(tail, key);
  set_field(bda::kKeyboardTail, after);
  return true;
}

uint16_t KeyboardBuffer::peek() const {
  return field(field(bda::kKeyboardHead));
}

uint16_t KeyboardBuffer::take() {
  const uint16_t head = field(bda::kKeyboardHead);
  const uint16_t key = field(head);
  set_field(bda::kKeyboardHead, next(head));
  return key;
}

}  // namespace pc
