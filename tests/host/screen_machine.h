// The host's screen code driven directly, without the shell and without
// INT 61h: a program whose far data is the host's record runs on a fresh
// machine of one adapter, in the graphics mode and with the routine set and
// screen state that service 10 gives.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "host/base/host_options.h"
#include "host/base/host_state.h"
#include "host/screen/adapters/adapter_ops.h"
#include "host/screen/adapters/hercules/graphics_mode.h"
#include "pc/core/bios_data_area.h"
#include "pc/machine.h"
#include "pc/runtime/program_runtime.h"
#include "pc/video/ega.h"
#include "pc/video/picture.h"
#include "pc/video/video_adapter.h"
#include "sys/machine.h"

// Its own namespace: the rig of the services has adapters of the same names.
namespace host_test::direct {

struct Adapter {
  const char* name;
  pc::AdapterKind machine;
  uint16_t kind;  // the host's AdapterKind: 4, 7 or 13
};

inline void PrintTo(const Adapter& a, std::ostream* os) {
  *os << a.name;
}

inline constexpr Adapter kCga = {"cga", pc::AdapterKind::kCga, host::kCga};
inline constexpr Adapter kEga = {"ega", pc::AdapterKind::kEga, host::kEga};
inline constexpr Adapter kHercules = {"hercules", pc::AdapterKind::kHercules, host::kHercules};
inline constexpr std::array<Adapter, 3> kAdapters = {kCga, kEga, kHercules};

// The line of the Hercules picture that shows emulated line y (the first of
// two for an even y): 2 x 8 emulated lines take 3 x 8 Hercules lines from 24.
inline int hercules_picture_line(int y) {
  return 24 + 3 * (y / 2) + 2 * (y % 2);
}

class ScreenMachine {
 public:
  static constexpr uint16_t kPsp = 0x1000;
  static constexpr uint16_t kFarData = 0x1010;

  explicit ScreenMachine(const Adapter& adapter, bool monochrome = false)
      : adapter_(adapter), m_({.adapter = adapter.machine}) {
    new (m_.memory().bytes() + kFarData * 16) host::HostData();
    run([&](host::HostData& h) {
      enter_graphics();
      h.shell.options.adapter = adapter.kind;
      h.shell.options.monochrome = monochrome ? 0xFFFF : 0x0000;
      h.backend = host::backend_for(adapter.kind, monochrome);
      host::ScreenState& s = h.screen;
      for (uint8_t c = 0; c < 16; ++c) {
        s.colour_map[c] =
            adapter.kind == host::kCga ? std::array<uint8_t, 4>{0, 2, 1, 3}[c % 4] : c;
      }
      s.fg_colour = 3;
      s.bg_colour = 0;
      s.attribute = 0x30;
      s.mapped_fg = s.colour_map[3];
      s.mapped_bg = s.colour_map[0];
      s.pen = int8_t(s.mapped_fg);
      s.cursor_row = 0;
      s.cursor_column = 1;
      set_text_window(s, 0, 24);
    });
  }

  // A fresh machine with nothing chosen yet: the record as the host starts.
  struct Unchosen {};
  ScreenMachine(const Adapter& adapter, Unchosen)
      : adapter_(adapter), m_({.adapter = adapter.machine}) {
    new (m_.memory().bytes() + kFarData * 16) host::HostData();
    run([&](host::HostData& h) {
      enter_graphics();
      h.shell.options.adapter = adapter.kind;
    });
  }

  static void set_text_window(host::ScreenState& s, int16_t top, int16_t bottom) {
    s.text_window_top = top;
    s.text_window_bottom = bottom;
    s.text_window_start = int16_t(top * 320);
    s.text_window_end = int16_t((bottom + 1) * 320);
  }

  // Runs body as the host program: inside it host::state() is the record.
  void run(const std::function<void(host::HostData&)>& body) {
    const pc::ProgramResult result = programs_.run_function(
        "host screen",
        [&] {
          body(host::state());
          return 0;
        },
        kPsp, kFarData, uint16_t(sizeof(host::HostData)));
    ASSERT_FALSE(result.faulted) << result.fault;
  }

  // The record, read from outside the program.
  host::HostData& data() {
    return *reinterpret_cast<host::HostData*>(m_.memory().bytes() + kFarData * 16);
  }

  pc::Machine& machine() { return m_; }
  const Adapter& adapter() const { return adapter_; }

  pc::Picture picture() {
    pc::Picture p;
    m_.video().render(p);
    return p;
  }

  // The adapter colour video memory holds for emulated pixel (x, y); on
  // Hercules 1 for a lit pixel (both of its Hercules pixels, on all of its
  // Hercules lines), 0 for a dark one, and 0xEE when they disagree.
  uint8_t shown(int x, int y) {
    if (adapter_.kind != host::kHercules) return m_.video().read_pixel(uint16_t(x), uint16_t(y));
    const int line = hercules_picture_line(y);
    const int lines = y % 2 == 0 ? 2 : 1;
    int lit = 0;
    for (int l = line; l < line + lines; ++l) {
      for (int px = 40 + 2 * x; px < 42 + 2 * x; ++px) lit += hercules_pixel(px, l);
    }
    return lit == 0 ? 0 : lit == 2 * lines ? 1 : 0xEE;
  }

  // A Hercules pixel from video memory: page 0, four banks of 90-byte lines.
  int hercules_pixel(int px, int line) {
    const uint32_t at = 0xB0000 + uint32_t(line % 4) * 0x2000 + uint32_t(line / 4) * 90 + px / 8;
    return (m_.memory().bytes()[at] >> (7 - px % 8)) & 1;
  }

  // Video memory as a program reads it, for comparing before and after.
  std::vector<uint8_t> video_memory() {
    if (adapter_.kind == host::kEga) {
      std::vector<uint8_t> out;
      const uint32_t* planes = ega_planes();
      for (uint32_t i = 0; i < 0x10000; ++i) {
        for (int p = 0; p < 4; ++p) out.push_back(uint8_t(planes[i] >> (8 * p)));
      }
      return out;
    }
    const uint32_t base = adapter_.kind == host::kCga ? 0xB8000 : 0xB0000;
    const uint32_t size = adapter_.kind == host::kCga ? 0x4000 : 0x10000;
    const uint8_t* at = m_.memory().bytes() + base;
    return {at, at + size};
  }

  // The BIOS cursor of page 0: row, column (0-based).
  std::pair<int, int> bios_cursor() {
    const uint8_t* bda = m_.memory().bytes() + 0x400;
    return {bda[pc::bda::kCursorPositions + 1], bda[pc::bda::kCursorPositions]};
  }

 private:
  const uint32_t* ega_planes() { return static_cast<pc::EgaAdapter&>(m_.video()).planes().data(); }

  void enter_graphics() {
    if (adapter_.kind == host::kHercules) {
      host::set_hercules_graphics();
      return;
    }
    sys::Regs r;
    r.ax = adapter_.kind == host::kCga ? 0x0004 : 0x000D;
    sys::int86(0x10, r);
  }

  Adapter adapter_;
  pc::Machine m_;
  pc::ProgramRuntime programs_{m_};
};

}  // namespace host_test::direct
