// What the tests of the emulated screen share: the three adapters the host
// can show on, INT 61h calls from the client, the host's record read from
// the client, and the picture of an MO5 pixel or group on each adapter.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "host/base/host_state.h"
#include "pc/machine.h"
#include "pc/video/picture.h"
#include "pc/video/rgbi_colours.h"
#include "pc/video/video_adapter.h"
#include "sys/machine.h"
#include "tests/support/host_record.h"
#include "tests/support/host_rig.h"
#include "tests/support/interrupts.h"
#include "tests/support/planes_picture.h"

namespace host_test {

struct AdapterSetup {
  const char* name;     // for test names
  const char* machine;  // KEL_EM_ADAPTER
  const char* option;   // the host's one argument, or null
  uint8_t mode;         // service 10's AL
  Screen screen;
};

inline constexpr AdapterSetup kCga{"cga", "cga", nullptr, 4, Screen::kCga};
inline constexpr AdapterSetup kEga{"ega", "ega", nullptr, 13, Screen::kEga};
inline constexpr AdapterSetup kVga{"vga", "vga", nullptr, 13, Screen::kEga};
// A VGA that the /CGA option makes the host use as a CGA.
inline constexpr AdapterSetup kVgaAsCga{"vga_as_cga", "vga", "/CGA", 4, Screen::kCga};
inline constexpr AdapterSetup kHercules{"hercules", "hercules", nullptr, 7, Screen::kHercules};

inline void PrintTo(const AdapterSetup& setup, std::ostream* os) {
  *os << setup.name;
}

// INT 61h with service `code` in AH.
inline sys::Regs call_service(uint8_t code, sys::Regs r = {}) {
  return test_support::call_int(0x61, code, r);
}

inline sys::Regs enter_graphics(uint8_t al = 0) {
  sys::Regs r;
  r.al() = al;
  return call_service(10, r);
}

inline void leave_graphics() {
  call_service(29);
}

// The host's record, for a test that sets up a state no service reaches
// (a smaller text window) or plants bytes in the planes.
inline host::HostData& host_record_to_change(pc::Machine& m) {
  return const_cast<host::HostData&>(host_record(m));
}

// Plane bytes read through the services, as a client reads them.
inline uint8_t read_forme(uint16_t offset) {
  call_service(7);
  sys::Regs r;
  r.si = offset;
  return call_service(11, r).al();
}
inline uint8_t read_couleur(uint16_t offset) {
  call_service(21);
  sys::Regs r;
  r.si = offset;
  return call_service(11, r).al();
}
inline void write_forme(uint16_t offset, uint8_t value) {
  call_service(7);
  sys::Regs r;
  r.si = offset;
  r.al() = value;
  call_service(2, r);
}
inline void write_couleur(uint16_t offset, uint8_t value) {
  call_service(21);
  sys::Regs r;
  r.si = offset;
  r.al() = value;
  call_service(2, r);
}

// Waits in the client for the next BIOS timer tick.
inline void wait_tick() {
  sys::Regs r;
  r.ah() = 0x00;
  sys::int86(0x1A, r);
  const uint16_t start = r.dx;
  while (r.dx == start) {
    r = sys::Regs{};
    sys::int86(0x1A, r);
  }
}

inline pc::Picture picture_of(pc::Machine& m) {
  pc::Picture p;
  m.video().render(p);
  return p;
}

// The BIOS video mode byte, 0040:0049.
inline uint8_t bios_mode(pc::Machine& m) {
  return m.memory().bytes()[0x449];
}

// The EGA palette values of the MO5 colours, as the host loads them.
inline constexpr uint8_t kMo5EgaPalette[16] = {0x00, 0x04, 0x02, 0x16, 0x01, 0x0D, 0x03, 0x17,
                                               0x07, 0x14, 0x12, 0x16, 0x11, 0x15, 0x13, 0x06};
// CGA palette 1 on background 0: black, cyan, magenta, white.
inline constexpr uint32_t kCgaPalette1[4] = {0x000000, 0x00AAAA, 0xAA00AA, 0xAAAAAA};
inline constexpr uint32_t kHerculesLit = 0xFFFFFF;

// The RGB of adapter colour `c` (MO5 colour on EGA) with the host's palettes.
inline uint32_t adapter_rgb(Screen s, uint8_t c) {
  switch (s) {
    case Screen::kCga:
      return kCgaPalette1[c & 3];
    case Screen::kEga:
      return pc::rgb_of_palette_value(kMo5EgaPalette[c & 15]);
    case Screen::kHercules:
      return c != 0 ? kHerculesLit : 0;
  }
  return 0;
}

// Whether the group at plane offset `offset` shows `forme` in adapter colours
// fg on bg (on Hercules: lit where a bit is set, in both Hercules pixels of
// each MO5 pixel and on both lines of an even MO5 line).
inline ::testing::AssertionResult shows_group(const pc::Picture& p, Screen s, uint16_t offset,
                                              uint8_t forme, uint8_t fg, uint8_t bg) {
  const int y = offset / 40;
  const int x0 = (offset % 40) * 8;
  std::string wrong;
  for (int i = 0; i < 8; ++i) {
    const bool bit = (forme & (0x80 >> i)) != 0;
    uint32_t want = 0;
    if (s == Screen::kHercules) {
      want = bit ? kHerculesLit : 0;
    } else {
      want = adapter_rgb(s, bit ? fg : bg);
    }
    std::vector<uint32_t> got = {mo5_pixel(p, s, x0 + i, y)};
    if (s == Screen::kHercules) {
      got.push_back(p.at(40 + 2 * (x0 + i) + 1, hercules_line(y)));
      if (y % 2 == 0) {
        got.push_back(p.at(40 + 2 * (x0 + i), hercules_line(y) + 1));
        got.push_back(p.at(40 + 2 * (x0 + i) + 1, hercules_line(y) + 1));
      }
    }
    for (uint32_t g : got) {
      if (g == want) continue;
      char text[64];
      std::snprintf(text, sizeof text, " x=%d:%06X(want %06X)", x0 + i, g, want);
      wrong += text;
      break;
    }
  }
  if (wrong.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "group " << offset << " (line " << y << "):" << wrong;
}

// Runs the real host on the adapter of `setup` with `body` as its client;
// the body gets the machine.
class ScreenRig : public HostRig {
 protected:
  void run_client(const AdapterSetup& setup, const std::function<void(pc::Machine&)>& body) {
    setting("KEL_EM_ADAPTER", setup.machine);
    bool finished = false;
    client([this, body, &finished] {
      body(machine());
      finished = true;
      return 0;
    });
    std::vector<std::string> arguments;
    if (setup.option != nullptr) arguments.push_back(setup.option);
    EXPECT_EQ(run(arguments), 0) << err_;
    EXPECT_TRUE(finished) << "the client ended early: " << err_;
  }
};

}  // namespace host_test
