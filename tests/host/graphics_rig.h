// What the tests of the graphics services share: the calls as a client
// makes them, the pixels the forme plane holds, and a run of the host with
// options of its command line.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/base/host_state.h"
#include "sys/machine.h"
#include "tests/support/screen_rig.h"

namespace host_test {

using Pixel = std::pair<int, int>;  // x, y
using Pixels = std::set<Pixel>;

inline sys::Regs exchange_state(uint16_t selector, uint16_t value) {
  sys::Regs r;
  r.si = value;
  r.cx = selector;
  return call_service(22, r);
}
// Selector 1: 0..15 a foreground colour, 0x80 exclusive-or, 0xFFFF..0xFFF0
// background colour 0..15.
inline void set_pen(uint16_t value) {
  exchange_state(1, value);
}
inline void set_pen_char(uint8_t code) {
  exchange_state(0, code);
}
inline void set_position(int16_t x, int16_t y) {
  exchange_state(6, uint16_t(x));
  exchange_state(7, uint16_t(y));
}
// The graphics position, read and put back.
inline Pixel position() {
  const uint16_t x = exchange_state(6, 0).si;
  exchange_state(6, x);
  const uint16_t y = exchange_state(7, 0).si;
  exchange_state(7, y);
  return {int16_t(x), int16_t(y)};
}
// Service 22 selector 13: `collision`, which the call resets to 0.
inline uint8_t take_collision() {
  return uint8_t(exchange_state(13, 0).si);
}

inline void draw_point(uint16_t x, uint8_t y) {
  sys::Regs r;
  r.si = x;
  r.cl() = y;
  call_service(5, r);
}
inline void draw_line_to(uint16_t x, uint8_t y) {
  sys::Regs r;
  r.si = x;
  r.cl() = y;
  call_service(12, r);
}
inline void draw_circle(uint16_t xc, uint16_t yc, uint16_t radius) {
  sys::Regs r;
  r.si = xc;
  r.cx = yc;
  r.bx = radius;
  call_service(34, r);
}

// Service 30 over the 40 x 25 cells.
inline void clear_screen() {
  sys::Regs r;
  r.bh() = 1;
  r.bl() = 1;
  r.ch() = 40;
  r.cl() = 25;
  call_service(30, r);
}

// The pixels whose forme bits are set.
inline Pixels set_pixels(const host::HostData& h) {
  Pixels p;
  for (int offset = 0; offset < 8000; ++offset) {
    const uint8_t f = h.planes.forme[offset];
    for (int bit = 0; bit < 8; ++bit) {
      if ((f & (0x80 >> bit)) != 0) p.insert({offset % 40 * 8 + bit, offset / 40});
    }
  }
  return p;
}

inline bool on_screen(const Pixel& p) {
  return p.first >= 0 && p.first < 320 && p.second >= 0 && p.second < 200;
}

inline std::string describe(const Pixels& pixels) {
  std::ostringstream s;
  int shown = 0;
  for (const Pixel& p : pixels) {
    if (++shown > 40) {
      s << "...";
      break;
    }
    s << "(" << p.first << "," << p.second << ")";
  }
  return s.str();
}

// The adapter colour the machine shows at MO5 pixel (x, y): the colour
// number in video memory on CGA and EGA, 1 for a lit Hercules pixel (both of
// its Hercules pixels on every line that shows it), 0 for a dark one, 0xEE
// when they disagree.
inline uint8_t shown_colour(pc::Machine& m, const pc::Picture& p, Screen s, int x, int y) {
  if (s != Screen::kHercules) return m.video().read_pixel(uint16_t(x), uint16_t(y));
  int lit = 0, count = 0;
  for (int line = hercules_line(y); line <= hercules_line(y) + (y % 2 == 0 ? 1 : 0); ++line) {
    for (int px = 40 + 2 * x; px < 42 + 2 * x; ++px, ++count) lit += p.at(px, line) != 0 ? 1 : 0;
  }
  return lit == 0 ? 0 : lit == count ? 1 : 0xEE;
}

class GraphicsRig : public ScreenRig {
 protected:
  // The host with these command-line options, the body as its client after
  // service 10.
  void run_graphics(const AdapterSetup& setup, const std::vector<std::string>& options,
                    const std::function<void(pc::Machine&)>& body) {
    setting("KEL_EM_ADAPTER", setup.machine);
    bool finished = false;
    client([&] {
      enter_graphics();
      body(machine());
      finished = true;
      return 0;
    });
    std::vector<std::string> arguments = options;
    if (setup.option != nullptr) arguments.push_back(setup.option);
    EXPECT_EQ(run(arguments), 0) << err_;
    EXPECT_TRUE(finished) << "the client ended early: " << err_;
  }
};

}  // namespace host_test
