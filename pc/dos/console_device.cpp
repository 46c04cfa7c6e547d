/*
 * Writes and reads the console through the BIOS, INT 10h and INT 16h. All output passes through
 * teletype(), whose column_ lets write() expand tabs and read_line() rub out what it echoed.
 * read_key() gives a key without a character as two bytes, 0 and then its scan code; the scan code
 * waits in pending_scan_, which peek_key() and take_break() respect.
 */
#include "pc/dos/console_device.h"

#include <vector>

#include "pc/core/bios_data_area.h"
#include "pc/machine.h"

namespace pc::dos {

namespace {
constexpr uint8_t kVideoTeletype = 0x0E;
constexpr uint8_t kKeyboardRead = 0x00;
constexpr uint8_t kKeyboardStatus = 0x01;
constexpr uint8_t kTeletypeColour = 0x07;  // the foreground in graphics modes
constexpr uint8_t kTabStop = 8;
constexpr uint8_t kDelete = 0x7F;
// What the BIOS stores in its buffer for Ctrl-Break.
constexpr uint16_t kBreakWord = 0x0000;
// Characters between two calls of the watchdog: a program may keep the
// machine writing for long (64 KiB of a string without its '$').
constexpr unsigned kCharactersPerWatch = 256;
}  // namespace

ConsoleDevice::ConsoleDevice(Machine& machine) : machine_(machine) {}

void ConsoleDevice::teletype(uint8_t c) {
  if (++written_ % kCharactersPerWatch == 0) machine_.watch();
  sys::Regs r;
  r.ah() = kVideoTeletype;
  r.al() = c;
  r.bh() = machine_.memory().bytes()[bda::at(bda::kActivePage)];
  r.bl() = kTeletypeColour;
  machine_.int86(0x10, r);
  switch (c) {
    case kReturn:
      column_ = 0;
      break;
    case kBackspace:
      if (column_ > 0) --column_;
      break;
    default:
      // Line feed, bell and other control codes leave the column alone.
      if (c >= 0x20) ++column_;
      break;
  }
  if (mirror_) mirror_(c);
}

void ConsoleDevice::write_raw(uint8_t c) {
  teletype(c);
}

void ConsoleDevice::write(uint8_t c) {
  if (c != kTab) {
    teletype(c);
    return;
  }
  // Writes at least one space: from column 5 three, from column 8 eight.
  do {
    teletype(' ');
  } while (column_ % kTabStop != 0);
}

void ConsoleDevice::write(const std::string& text) {
  for (char c : text) write(uint8_t(c));
}

bool ConsoleDevice::key_ready() {
  return peek_key() >= 0;
}

int ConsoleDevice::peek_key() {
  if (scan_pending_) return pending_scan_;
  sys::Regs r;
  r.ah() = kKeyboardStatus;
  machine_.int86(0x16, r);
  // The zero flag means no key is waiting; -1 keeps that apart from the 0 that starts a two-byte
  // key.
  if (r.zero()) return -1;
  return r.ax == kBreakWord ? kBreak : r.al();
}

bool ConsoleDevice::take_break() {
  bool typed = false;
  // A pending scan code is the second half of a key and might equal kBreak, so it must not be
  // taken for a break.
  if (!scan_pending_) {
    const Machine::SystemPolls not_a_wait(machine_);
    typed = peek_key() == kBreak;
  }
  if (typed) read_key();
  const bool seen = typed || break_pending_;
  break_pending_ = false;
  return seen;
}

uint8_t ConsoleDevice::read_key() {
  if (scan_pending_) {
    scan_pending_ = false;
    return pending_scan_;
  }
  sys::Regs r;
  r.ah() = kKeyboardRead;
  machine_.int86(0x16, r);
  // Tested before the zero character below, since the break word has a zero low byte too and would
  // pass for a two-byte key.
  if (r.ax == kBreakWord) {
    break_pending_ = false;  // this is the break
    return kBreak;
  }
  if (r.al() == 0) {
    scan_pending_ = true;
    pending_scan_ = r.ah();
  }
  return r.al();
}

void ConsoleDevice::echo(uint8_t c) {
  // Control characters show as ^X, as DOS echoes them.
  if (c < 0x20 && c != kTab) {
    write('^');
    write(uint8_t(c + 0x40));
    return;
  }
  write(c);
}

std::string ConsoleDevice::read_line(uint16_t capacity) {
  std::string line;
  std::vector<uint8_t> start_columns;  // where each character's echo began
  for (;;) {
    const uint8_t c = read_key();
    if (c == 0) {
      read_key();  // the editing keys of the template are not provided
      continue;
    }
    if (c == kBreak) {
      if (on_break_) on_break_();
      line.clear();
      start_columns.clear();
      continue;
    }
    if (c == kReturn) {
      write(kReturn);
      return line;
    }
    if (c == kBackspace || c == kDelete) {
      if (line.empty()) continue;
      const uint8_t back_to = start_columns.back();
      line.pop_back();
      start_columns.pop_back();
      // One echo can fill several columns: ^A takes two, a tab up to eight. Each round blanks one
      // column and ends one further left.
      while (column_ > back_to) {
        write(kBackspace);
        write(' ');
        write(kBackspace);
      }
      continue;
    }
    if (c == kEscape) {
      write('\\');
      write(kReturn);
      write(kLineFeed);
      line.clear();
      start_columns.clear();
      continue;
    }
    // The line holds at most capacity - 1 characters: 5 allows four, 0 or 1 none. Return and the
    // editing keys are handled above, so they still work when it is full.
    if (line.size() + 1 >= capacity) {
      write(kBell);
      continue;
    }
    line.push_back(char(c));
    // Must come before echo(), which moves column_.
    start_columns.push_back(column_);
    echo(c);
  }
}

}  // namespace pc::dos
