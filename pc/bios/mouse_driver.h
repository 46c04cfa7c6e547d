// The mouse driver: the INT 33h functions of a Microsoft-compatible driver
// that the host calls on, over the serial mouse on COM1 (pc/devices/mouse.h).
//
// Positions are pixels of the MO5 screen, 0..319 and 0..199, whatever the
// adapter. The driver draws no pointer: it keeps the show counter, and the
// host draws its own.
//
// The driver's interrupt routine (INT 0Ch, IRQ 4's vector) takes one report
// per interrupt at interrupt time, updates the state and calls the program's
// event handler (CALL FAR, interrupts off) when the event is in the handler's
// mask. A machine without a
// mouse (MachineConfig::mouse false) has no driver: INT 33h stays 0000:0000,
// as on a PC where none was loaded, and input is ignored.
//
// Functions (AX): 0000h reset (AX = FFFFh, BX = 2 buttons; pointer hidden,
// centred, ranges back to the whole screen, counts cleared, no handler), 0001h
// show, 0002h hide, 0003h position and buttons, 0004h set position, 0005h
// press and 0006h release information of button BX, 0007h horizontal and 0008h
// vertical range (CX min, DX max), 000Ch event handler (CX mask, ES:DX). Any
// other function is logged once and leaves the registers unchanged. Functions
// 3, 5 and 6 find nothing new for a program that polls them in a loop; like
// the BIOS's polls, such calls let machine time pass (Machine::empty_poll).
#pragma once

#include <array>
#include <cstdint>

#include "pc/devices/mouse.h"
#include "sys/regs.h"

namespace pc {

class Machine;

class MouseDriver {
 public:
  // The event bits: function 0Ch's mask, and AX when the handler is called.
  static constexpr uint16_t kMouseMoved = 0x01;
  static constexpr uint16_t kMouseLeftPressed = 0x02;
  static constexpr uint16_t kMouseLeftReleased = 0x04;
  static constexpr uint16_t kMouseRightPressed = 0x08;
  static constexpr uint16_t kMouseRightReleased = 0x10;

  static constexpr int16_t kScreenWidth = Mouse::kScreenWidth;
  static constexpr int16_t kScreenHeight = Mouse::kScreenHeight;
  static constexpr uint8_t kMouseInterrupt = 0x33;

  MouseDriver(Machine& machine, Mouse& mouse);
  // With a mouse: points INT 33h at the driver and IRQ 4 at its interrupt
  // routine, unmasks IRQ 4, resets the driver and listens to the mouse.
  // Without: does nothing.
  void install();

  // The driver's state, for front ends and tests.
  MousePoint position() const { return position_; }
  uint8_t buttons() const { return buttons_; }
  bool pointer_shown() const { return show_count_ == 0; }
  // A program follows the mouse itself: it has given the driver an event
  // handler for some events (function 0Ch), which a reset takes away.
  bool has_event_handler() const { return handler_mask_ != 0 && !handler_.is_null(); }
  sys::FarPtr event_handler() const { return handler_; }

 private:
  // What functions 5 and 6 report for one button.
  struct Transitions {
    uint16_t count = 0;
    MousePoint last{};
  };

  void reset();
  void driver(sys::Regs& frame);
  void mouse_interrupt(sys::Regs& frame);
  // Applies a report to the state; returns its event bits (0: nothing
  // changed). The position is clamped to the driver's ranges.
  uint16_t apply(const MouseReport& report);
  void call_handler(uint16_t events);
  void transitions(sys::Regs& frame, std::array<Transitions, 2>& of);
  void poll();
  void set_range(int16_t& min, int16_t& max, uint16_t first, uint16_t second, int16_t limit);
  void clamp_position();
  MousePoint clamped(int x, int y) const;

  Machine& machine_;
  Mouse& mouse_;

  MousePoint position_{};
  uint8_t buttons_ = 0;
  int show_count_ = -1;  // the pointer is shown when this is 0
  int16_t min_x_ = 0;
  int16_t max_x_ = kScreenWidth - 1;
  int16_t min_y_ = 0;
  int16_t max_y_ = kScreenHeight - 1;
  std::array<Transitions, 2> presses_{};
  std::array<Transitions, 2> releases_{};
  uint16_t handler_mask_ = 0;
  sys::FarPtr handler_{};

  // Events applied so far, and the number seen at the last poll.
  uint64_t changes_ = 0;
  uint64_t changes_at_poll_ = UINT64_MAX;
};

}  // namespace pc
