// What the tests of the screen blocks share: a 64 KiB segment of the client's
// own memory for blocks, services 6 and 13 called from it, and copies of the
// machine's memory that name every byte a call changed outside the places it
// may change.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/base/host_state.h"
#include "tests/support/screen_rig.h"

namespace host_test {

// The client's memory block starts at its PSP and holds what the host left
// free; the block segment begins right after the PSP's 256 bytes, and a
// test may reach the 64 KiB after it too.
inline uint16_t block_segment() {
  const uint16_t psp = sys::psp_segment();
  const uint16_t paragraphs = sys::peek16(sys::far_ptr(uint16_t(psp - 1), 3));
  EXPECT_GE(paragraphs, 0x2010) << "the client's block is too small for the tests' segments";
  return uint16_t(psp + 0x10);
}

inline uint32_t linear(uint16_t seg, uint16_t off) {
  return sys::far_ptr(seg, off).linear();
}

inline void put_bytes(uint16_t seg, uint16_t off, const std::vector<uint8_t>& bytes) {
  for (size_t i = 0; i < bytes.size(); ++i)
    sys::poke8(sys::far_ptr(seg, uint16_t(off + i)), bytes[i]);
}

inline std::vector<uint8_t> get_bytes(uint16_t seg, uint16_t off, size_t count) {
  std::vector<uint8_t> out(count);
  for (size_t i = 0; i < count; ++i) out[i] = sys::peek8(sys::far_ptr(seg, uint16_t(off + i)));
  return out;
}

// Service 6 on the rectangle (column, row, width, height in cells, from 1)
// into DS:SI up to DS:DI; the registers as the host gave them back.
inline sys::Regs save_block(uint16_t ds, uint16_t si, uint16_t di, uint8_t column, uint8_t row,
                            uint8_t width, uint8_t height) {
  sys::Regs r;
  r.ds = ds;
  r.si = si;
  r.di = di;
  r.bh() = column;
  r.bl() = row;
  r.ch() = width;
  r.cl() = height;
  return call_service(6, r);
}

inline void draw_block(uint16_t ds, uint16_t si, uint8_t column, uint8_t row, uint8_t width,
                       uint8_t height) {
  sys::Regs r;
  r.ds = ds;
  r.si = si;
  r.bh() = column;
  r.bl() = row;
  r.ch() = width;
  r.cl() = height;
  call_service(13, r);
}

// Plane offset of pixel line `line` (0..7) of the cell at (column, row),
// both counted from 0.
constexpr uint16_t cell_offset(int column, int row, int line = 0) {
  return uint16_t(row * 320 + line * 40 + column);
}

// A half-open range of linear addresses that a call may change.
struct Span {
  uint32_t begin;
  uint32_t end;
};

inline std::vector<uint8_t> memory_copy(pc::Machine& m) {
  const uint8_t* at = m.memory().bytes();
  return {at, at + 0x100000};
}

// The BIOS tick count and its midnight flag, 0040:006C to 0040:0070: the
// machine's clock may move during any call.
inline constexpr Span kBiosClock = {0x46C, 0x471};

// Whether `after` equals `before` outside the spans and the BIOS clock; names
// the first bytes that differ. The text cursor must be off (code 0x14): its
// blink changes its record and video memory whenever the clock moves.
inline ::testing::AssertionResult unchanged_outside(const std::vector<uint8_t>& before,
                                                    const std::vector<uint8_t>& after,
                                                    const std::vector<Span>& spans) {
  std::string wrong;
  int differences = 0;
  for (uint32_t a = 0; a < before.size(); ++a) {
    if (before[a] == after[a]) continue;
    bool allowed = a >= kBiosClock.begin && a < kBiosClock.end;
    for (const Span& s : spans) allowed = allowed || (a >= s.begin && a < s.end);
    if (allowed) continue;
    if (++differences <= 8) {
      char text[48];
      std::snprintf(text, sizeof text, " %05X:%02X->%02X", a, before[a], after[a]);
      wrong += text;
    }
  }
  if (differences == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differences << " bytes changed:" << wrong;
}

// Where the host's record lies in the machine's memory.
inline uint32_t record_address(pc::Machine& m, const void* field) {
  return uint32_t(static_cast<const uint8_t*>(field) - m.memory().bytes());
}

inline Span planes_span(pc::Machine& m) {
  const host::HostData& h = host_record(m);
  return {record_address(m, h.planes.forme), record_address(m, h.planes.couleur) + 8000};
}

// What a draw may change besides the planes: video memory, and on CGA the
// colour record of the groups drawn.
inline std::vector<Span> draw_spans(pc::Machine& m, Screen screen) {
  std::vector<Span> spans = {planes_span(m), {0xA0000, 0xC0000}};
  if (screen == Screen::kCga) {
    const uint32_t record = record_address(m, host_record(m).cga_record);
    spans.push_back({record, record + 8000});
  }
  return spans;
}

inline void cursor_off() {
  sys::Regs r;
  r.al() = 0x14;
  call_service(35, r);
}

}  // namespace host_test
