// The mouse and its driver: a two-button serial mouse on COM1, whose reports
// arrive on IRQ 4, and the INT 33h functions of a Microsoft-compatible driver
// that the host calls on.
//
// Positions are pixels of the MO5 screen, 0..319 and 0..199, whatever the
// adapter; a window front end maps the picture's points there with
// mouse_point_of_picture() (mouse_mapping.h). The driver draws no pointer: it
// keeps the show counter, and the host draws its own.
//
// Front ends and scripts queue input with move_to(), press() and release();
// the driver's interrupt routine (INT 0Ch, IRQ 4's vector) takes one event per
// interrupt at interrupt time, updates the state and calls the program's event
// handler when the event is in the handler's mask. A machine without a mouse
// (MachineConfig::mouse false) has no driver: INT 33h stays 0000:0000, as on
// a PC where none was loaded, and input is ignored.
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
#include <cstddef>
#include <cstdint>
#include <deque>

#include "sys/regs.h"

namespace pc {

class Machine;

// A point in the driver's coordinates.
struct MousePoint {
  int16_t x = 0;
  int16_t y = 0;
  friend bool operator==(MousePoint, MousePoint) = default;
};

class Mouse {
 public:
  enum Button : uint8_t { kLeft = 0, kRight = 1 };

  // The event bits: function 0Ch's mask, and AX when the handler is called.
  static constexpr uint16_t kMoved = 0x01;
  static constexpr uint16_t kLeftPressed = 0x02;
  static constexpr uint16_t kLeftReleased = 0x04;
  static constexpr uint16_t kRightPressed = 0x08;
  static constexpr uint16_t kRightReleased = 0x10;

  static constexpr int16_t kScreenWidth = 320;
  static constexpr int16_t kScreenHeight = 200;
  static constexpr uint8_t kIrq = 4;  // COM1's line
  static constexpr uint8_t kDriverVector = 0x33;

  explicit Mouse(Machine& machine);
  // With a mouse: points INT 33h at the driver and IRQ 4 at its interrupt
  // routine, unmasks IRQ 4 and resets the driver. Without: does nothing.
  void install();

  // Input, in driver coordinates; the driver clamps the position to its
  // ranges when it takes the event.
  void move_to(int x, int y);
  void press(Button button);
  void release(Button button);
  // Events queued and not yet taken by the interrupt routine.
  std::size_t pending() const { return events_.size(); }

  // The driver's state, for front ends and tests.
  MousePoint position() const { return position_; }
  uint8_t buttons() const { return buttons_; }
  bool pointer_shown() const { return show_count_ == 0; }

 private:
  struct Event {
    enum Kind : uint8_t { kMove, kPress, kRelease };
    Kind kind = kMove;
    int x = 0;
    int y = 0;
    Button button = kLeft;
  };
  // What functions 5 and 6 report for one button.
  struct Transitions {
    uint16_t count = 0;
    MousePoint last{};
  };

  void post(const Event& event);
  void reset();
  void driver(sys::Regs& frame);
  void mouse_interrupt(sys::Regs& frame);
  // Applies an event to the state; returns its event bits (0: nothing changed).
  uint16_t apply(const Event& event);
  void call_handler(uint16_t events);
  void transitions(sys::Regs& frame, std::array<Transitions, 2>& of);
  void poll();
  void set_range(int16_t& min, int16_t& max, uint16_t first, uint16_t second, int16_t limit);
  void clamp_position();
  MousePoint clamped(int x, int y) const;

  Machine& machine_;
  bool installed_ = false;
  std::deque<Event> events_;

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
