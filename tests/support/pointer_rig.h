// What the tests of the light pen and the mouse pointer share: INT 33h and
// the pen services called by the client, mouse input delivered as the
// driver's interrupts, the host's pointer record, and the MO5 pixels that
// the arrow covers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>

#include "host/base/host_state.h"
#include "pc/bios/mouse_driver.h"
#include "pc/devices/mouse.h"
#include "sys/machine.h"
#include "tests/support/screen_rig.h"

namespace host_test {

inline sys::Regs mouse_call(uint16_t function, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
  sys::Regs r;
  r.ax = function;
  r.bx = bx;
  r.cx = cx;
  r.dx = dx;
  sys::int86(0x33, r);
  return r;
}

// Input reaches the driver at interrupt time: enabling interrupts is a
// pump point, where the mouse's reports are delivered.
inline void deliver() {
  sys::enable_interrupts();
}
inline void move_mouse(pc::Machine& m, int x, int y) {
  m.mouse().move_to(x, y);
  deliver();
}
inline void press(pc::Machine& m, pc::Mouse::Button b) {
  m.mouse().press(b);
  deliver();
}
inline void release(pc::Machine& m, pc::Mouse::Button b) {
  m.mouse().release(b);
  deliver();
}

inline sys::Regs pen_position() {
  return call_service(19);
}
inline sys::Regs pen_button() {
  return call_service(31);
}

inline const host::PointerState& pointer(pc::Machine& m) {
  return host_record(m).pointer;
}

// The flash duration, through service 22 selector 12 (exchanged and put back).
inline int flash_duration() {
  sys::Regs r;
  r.si = 0;
  r.cx = 12;
  const uint16_t was = call_service(22, r).si;
  r = sys::Regs{};
  r.si = was;
  r.cx = 12;
  call_service(22, r);
  return int16_t(was);
}

// The text cursor off (control code 0x14), so that only the pointer is drawn
// over the planes.
inline void cursor_off() {
  sys::Regs r;
  r.al() = 0x14;
  call_service(35, r);
}

using Pixel = std::pair<int, int>;  // MO5 x, y

// The arrow of a shape (1 tip top-left, 2 top-right, 3 bottom-left, 4
// bottom-right) with its tip on (x, y): its pixels on the MO5 screen.
inline std::set<Pixel> arrow_pixels(int shape, int x, int y) {
  static constexpr uint16_t kRows[4][8] = {
      {0x8000, 0xC000, 0xE000, 0xF000, 0xE000, 0xA000, 0x2000, 0x2000},
      {0x0080, 0x0180, 0x0380, 0x0780, 0x0380, 0x0280, 0x0200, 0x0200},
      {0x2000, 0x2000, 0xA000, 0xE000, 0xF000, 0xE000, 0xC000, 0x8000},
      {0x0200, 0x0200, 0x0280, 0x0380, 0x0780, 0x0380, 0x0180, 0x0080}};
  const bool right = shape == 2 || shape == 4;
  const bool bottom = shape == 3 || shape == 4;
  const int left = (x / 8 - (right ? 1 : 0)) * 8;
  const int top = y - (bottom ? 7 : 0);
  std::set<Pixel> pixels;
  for (int line = 0; line < 8; ++line) {
    const uint32_t row = uint32_t(kRows[shape - 1][line]) << 16 >> (x % 8);
    for (int i = 0; i < 16; ++i) {
      if ((row & (0x80000000u >> i)) != 0) pixels.insert({left + i, top + line});
    }
  }
  return pixels;
}

// The MO5 pixels that do not show `background` (an RGB value).
inline std::set<Pixel> pixels_not(const pc::Picture& p, Screen s, uint32_t background) {
  std::set<Pixel> out;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (mo5_pixel(p, s, x, y) != background) out.insert({x, y});
    }
  }
  return out;
}

// On an empty screen in the default colours (foreground 3 on background 0,
// the cursor off), the pixels of the arrow are exactly those shown lit.
inline ::testing::AssertionResult shows_arrow(pc::Machine& m, Screen s, int shape, int x, int y) {
  const std::set<Pixel> lit = pixels_not(picture_of(m), s, adapter_rgb(s, 0));
  const std::set<Pixel> want = arrow_pixels(shape, x, y);
  if (lit == want) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << lit.size() << " pixels lit, " << want.size()
                                               << " in arrow " << shape << " at " << x << "," << y;
  for (const Pixel& px : lit) {
    if (want.count(px) == 0) return failure << "; lit outside it: " << px.first << "," << px.second;
  }
  for (const Pixel& px : want) {
    if (lit.count(px) == 0) return failure << "; dark in it: " << px.first << "," << px.second;
  }
  return failure;
}

inline bool nothing_shown(pc::Machine& m, Screen s) {
  return pixels_not(picture_of(m), s, adapter_rgb(s, 0)).empty();
}

}  // namespace host_test
