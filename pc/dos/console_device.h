// The console device CON: output by the BIOS teletype call issued on the
// INT 10h vector (so that a program's hook of INT 10h sees it), input from the
// BIOS keyboard through INT 16h on its vector. Every character written also
// goes to the mirror, if one is set.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace pc {
class Machine;
}

namespace pc::dos {

class ConsoleDevice {
 public:
  static constexpr uint8_t kBreak = 0x03;  // Ctrl+C
  static constexpr uint8_t kBell = 0x07;
  static constexpr uint8_t kBackspace = 0x08;
  static constexpr uint8_t kTab = 0x09;
  static constexpr uint8_t kLineFeed = 0x0A;
  static constexpr uint8_t kReturn = 0x0D;
  static constexpr uint8_t kEscape = 0x1B;

  explicit ConsoleDevice(Machine& machine);

  void set_mirror(std::function<void(uint8_t)> mirror) { mirror_ = std::move(mirror); }
  // Called when Ctrl+C is typed during a line; it either returns, and the
  // line starts again as DOS restarts the call, or ends the program.
  void set_break_handler(std::function<void()> handler) { on_break_ = std::move(handler); }

  // Output as DOS cooks it: a tab becomes spaces up to the next multiple of
  // eight columns.
  void write(uint8_t c);
  void write(const std::string& text);
  // Output with no tab expansion (function 06h, a device in raw mode).
  void write_raw(uint8_t c);

  bool key_ready();
  // The next character without taking it, or -1 when there is none.
  int peek_key();
  // Whether the next read gives the scan code of a key with no character.
  bool scan_pending() const { return scan_pending_; }
  // The next character; a key with no character (AL = 0 from the BIOS) gives
  // 0 first and its scan code on the next read, as DOS passes it on. The
  // word 0000h the BIOS stores for Ctrl-Break reads as Ctrl+C.
  uint8_t read_key();
  // Ctrl-Break was pressed (the BIOS's INT 1Bh, which DOS's console driver
  // takes): DOS sees it as a Ctrl+C at its next check.
  void note_break() { break_pending_ = true; }
  // DOS's check for a break: true when Ctrl-Break was pressed since the last
  // check or a Ctrl+C waits at the head of the input, which is taken.
  bool take_break();
  // A line edited as DOS edits it: echoed, Backspace erases, Esc starts
  // over, at most capacity - 1 characters. Ends at Enter, whose CR is echoed
  // but not stored.
  std::string read_line(uint16_t capacity);

  uint8_t column() const { return column_; }

 private:
  void teletype(uint8_t c);
  void echo(uint8_t c);

  Machine& machine_;
  std::function<void(uint8_t)> mirror_;
  std::function<void()> on_break_;
  uint8_t column_ = 0;
  unsigned written_ = 0;  // characters written, for the watchdog
  bool scan_pending_ = false;
  uint8_t pending_scan_ = 0;
  bool break_pending_ = false;
};

}  // namespace pc::dos
