// The character I/O functions of INT 21h, 01h-0Ch: DOS's calls on the console device.
#include "pc/dos/dos.h"
#include "pc/dos/guest_memory.h"
#include "pc/machine.h"

namespace pc {

namespace {
constexpr uint8_t kDosStringEnd = '$';
constexpr uint8_t kDirectInput = 0xFF;
constexpr uint32_t kSegmentBytes = 0x10000;
}  // namespace

uint8_t Dos::read_char(bool echo, bool check_break) {
  if (console_.scan_pending()) return console_.read_key();
  for (;;) {
    const uint8_t c = console_.read_key();
    if (check_break && c == dos::ConsoleDevice::kBreak) {
      control_c();
      continue;
    }
    if (echo && c != 0) console_.write(c);
    return c;
  }
}

// Ctrl+C seen: DOS shows ^C, then issues INT 23h with the caller's
// registers. A handler that returns with carry set asks DOS to end the
// program; otherwise the call starts again.
void Dos::control_c() {
  console_.write("^C\r\n");
  sys::Regs r = break_regs_;
  machine_.int86(0x23, r);
  if (r.carry()) terminate(0, kCtrlC);
}

bool Dos::checks_break(uint8_t function) const {
  switch (function) {
    case 0x06:  // direct console I/O and input without a check
    case 0x07:
      return false;
    case 0x00:  // the ends of a program
    case 0x31:
    case 0x4C:
    case 0x33:  // the state that BREAK and the current PSP are
    case 0x50:
    case 0x51:
    case 0x62:
      return false;
    default:
      return function <= 0x0C || break_checking_;
  }
}

void Dos::check_break() {
  if (console_.take_break()) control_c();
}

void Dos::direct_console_io(sys::Regs& f) {
  if (f.dl() != kDirectInput) {
    console_.write_raw(f.dl());
    f.al() = f.dl();
    return;
  }
  const bool ready = console_.key_ready();
  f.al() = ready ? console_.read_key() : 0;
  f.set_zero(!ready);
}

void Dos::write_string(sys::Regs& f) {
  Memory& memory = machine_.memory();
  const uint32_t base = sys::FarPtr{f.dx, f.ds}.linear();
  for (uint32_t i = 0; i < kSegmentBytes; ++i) {
    const uint8_t c = memory.read8(base + i);
    if (c == kDosStringEnd) break;
    console_.write(c);
  }
  f.al() = kDosStringEnd;
}

// Function 0Ah: the buffer's byte 0 holds its capacity, counting the CR;
// DOS stores the count of characters in byte 1 and the line from byte 2.
void Dos::buffered_input(sys::Regs& f) {
  Memory& memory = machine_.memory();
  const sys::FarPtr buffer{f.dx, f.ds};
  const uint8_t capacity = memory.read8(buffer.linear());
  if (capacity == 0) return;
  std::string line = console_.read_line(capacity);
  memory.write8(buffer.plus(1).linear(), uint8_t(line.size()));
  line.push_back(char(dos::ConsoleDevice::kReturn));
  dos::write_bytes(memory, buffer.plus(2), reinterpret_cast<const uint8_t*>(line.data()),
                   uint32_t(line.size()));
}

void Dos::input_status(sys::Regs& f) {
  f.al() = console_.key_ready() ? 0xFF : 0x00;
}

// The input functions 01h, 06h, 07h, 08h and 0Ah; false for any other.
bool Dos::console_input(sys::Regs& f, uint8_t function) {
  switch (function) {
    case 0x01:
      f.al() = read_char(true, true);
      return true;
    case 0x06:
      direct_console_io(f);
      return true;
    case 0x07:
      f.al() = read_char(false, false);
      return true;
    case 0x08:
      f.al() = read_char(false, true);
      return true;
    case 0x0A:
      buffered_input(f);
      return true;
    default:
      return false;
  }
}

// Function 0Ch: empties the keyboard buffer, then runs input function AL.
void Dos::flush_and_read(sys::Regs& f) {
  while (console_.key_ready()) console_.read_key();
  console_line_.clear();
  if (!console_input(f, f.al())) f.al() = 0;
}

}  // namespace pc
