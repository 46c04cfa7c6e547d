// Guard areas for a client that calls the host with arbitrary arguments:
// memory that no call may touch, poisoned with AddressSanitizer's manual
// poisoning, so that a sanitizer build reports the first access there. The
// machine's memory is one shared mapping, and the host's record and the
// client's buffers lie in it, so ASan knows no bounds there by itself.
//
//   - the client segment: 64 KiB of the client's own memory that the calls'
//     pointers lead into, all of it poisoned but a glyph table that service
//     15 may hand to the host and the part that the call in progress may
//     read or write (allow());
//   - while graphics mode is on, video memory outside the MO5 picture: on
//     CGA (and the VGA used as one) the unused tails of the two banks and
//     the 16 KiB above them; on the EGA the memory beyond mode 0Dh's 8000
//     bytes and the text memory at B800h; on Hercules graphics page 1, the
//     tails of the banks and the lines above and below the MO5 picture.
//     (In text mode the BIOS writes wherever its cursor is, which the host
//     may leave off the screen, and the mode sets clear more than a mode
//     shows.) The EGA's memory is guarded all the time for a CGA host;
//   - in the fuzz build (KEL_FUZZ_GUARDS), the guard bytes that the host's
//     record has round the planes and the CGA colour record.
//
// Without AddressSanitizer every poisoning does nothing.
#pragma once

#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/base/host_state.h"
#include "pc/machine.h"
#include "pc/video/ega.h"
#include "pc/video/picture.h"
#include "pc/video/video_adapter.h"

namespace host_test {

// The client segment: a glyph table of 1024 bytes, and the scratch area
// where the buffers of the calls lie. A region that a call may reach ends
// by kOpenEnd at the latest; the rest of the segment stays poisoned.
constexpr uint16_t kGlyphTable = 0x0400;
constexpr uint16_t kGlyphTableBytes = 1024;
constexpr uint16_t kScratch = 0x1000;
constexpr uint16_t kScratchBytes = 0xB000;
constexpr uint32_t kOpenEnd = 0xF000;

// Lifts every guard a GuardAreas of this machine may have set: for the end
// of a run, before the machine's memory goes, however the client ended.
inline void lift_guards(pc::Machine& m) {
  ASAN_UNPOISON_MEMORY_REGION(m.memory().bytes(), pc::kMemorySize);
  if (m.config().adapter == pc::AdapterKind::kEga || m.config().adapter == pc::AdapterKind::kVga) {
    ASAN_UNPOISON_MEMORY_REGION(static_cast<pc::EgaAdapter&>(m.video()).planes().data(),
                                4 * pc::EgaPlanes::kPlaneSize);
  }
}

class GuardAreas {
 public:
  // `segment` is the client segment, `h` the host's record.
  GuardAreas(pc::Machine& m, const host::HostData& h, uint16_t segment)
      : m_(m), h_(h), segment_(m.memory().bytes() + uint32_t{segment} * 16) {
    find_video_regions();
  }
  ~GuardAreas() { lift(); }
  GuardAreas(const GuardAreas&) = delete;
  GuardAreas& operator=(const GuardAreas&) = delete;

  // Poisons what is always guarded; graphics mode is off.
  void arm() {
    ASAN_POISON_MEMORY_REGION(segment_, 0x10000);
    ASAN_UNPOISON_MEMORY_REGION(segment_ + kGlyphTable, kGlyphTableBytes);
    for (const Region& r : always_) ASAN_POISON_MEMORY_REGION(r.at, r.size);
    armed_ = true;
  }

  // Only [begin, end) of the client segment (and the glyph table) may be
  // reached from now on; end is kOpenEnd at most.
  void allow(uint16_t begin, uint32_t end) {
    if (end > kOpenEnd) end = kOpenEnd;
    if (end < begin) end = begin;
    if (armed_ && open_end_ > open_begin_) {
      ASAN_POISON_MEMORY_REGION(segment_ + open_begin_, open_end_ - open_begin_);
    }
    open_begin_ = begin;
    open_end_ = end;
    if (armed_ && end > begin) ASAN_UNPOISON_MEMORY_REGION(segment_ + begin, end - begin);
  }
  uint8_t* client(uint16_t offset) { return segment_ + offset; }

  // A BIOS mode set is coming (service 10 while graphics mode is off,
  // service 29): it clears the video memory that graphics mode leaves
  // unused.
  void before_mode_change() { set_graphics_regions(false); }
  // After every call: the guards of graphics mode follow its state.
  void after_call(bool graphics_active) { set_graphics_regions(armed_ && graphics_active); }

  // The adapter's picture; rendering reads all of its memory.
  pc::Picture picture() {
    const bool graphics = graphics_armed_;
    set_graphics_regions(false);
    for (const Region& r : always_) ASAN_UNPOISON_MEMORY_REGION(r.at, r.size);
    pc::Picture p;
    m_.video().render(p);
    if (armed_) {
      for (const Region& r : always_) ASAN_POISON_MEMORY_REGION(r.at, r.size);
    }
    set_graphics_regions(graphics);
    return p;
  }

  // Nothing guarded any more.
  void lift() {
    lift_guards(m_);
    armed_ = false;
    graphics_armed_ = false;
    open_begin_ = open_end_ = 0;
  }

 private:
  struct Region {
    const uint8_t* at;
    size_t size;
  };

  void set_graphics_regions(bool on) {
    if (on == graphics_armed_) return;
    for (const Region& r : graphics_) {
      if (on) {
        ASAN_POISON_MEMORY_REGION(r.at, r.size);
      } else {
        ASAN_UNPOISON_MEMORY_REGION(r.at, r.size);
      }
    }
    graphics_armed_ = on;
  }

  void find_video_regions() {
    const uint8_t* ram = m_.memory().bytes();
    const bool ega_card = m_.config().adapter == pc::AdapterKind::kEga ||
                          m_.config().adapter == pc::AdapterKind::kVga;
    const uint8_t* ega_planes = ega_card
                                    ? reinterpret_cast<const uint8_t*>(
                                          static_cast<pc::EgaAdapter&>(m_.video()).planes().data())
                                    : nullptr;
    constexpr size_t kEgaPlaneBytes = 4 * pc::EgaPlanes::kPlaneSize;
    switch (h_.shell.options.adapter) {
      case host::kCga:
        if (ega_planes != nullptr) always_.push_back({ega_planes, kEgaPlaneBytes});
        graphics_.push_back({ram + 0xBC000, 0x4000});
        // 100 lines of 80 bytes in each bank.
        for (uint32_t bank = 0xB8000; bank < 0xBC000; bank += 0x2000) {
          graphics_.push_back({ram + bank + 100 * 80, 0x2000 - 100 * 80});
        }
        break;
      case host::kEga:
        graphics_.push_back({ram + 0xB8000, 0x8000});
        graphics_.push_back(
            {ega_planes + 4 * host::kPlaneSize, kEgaPlaneBytes - 4 * size_t{host::kPlaneSize}});
        break;
      case host::kHercules:
        graphics_.push_back({ram + 0xB8000, 0x8000});
        // 87 lines of 90 bytes in each bank; lines 0..23 and 324..347 lie
        // above and below the MO5 picture.
        for (uint32_t bank = 0xB0000; bank < 0xB8000; bank += 0x2000) {
          graphics_.push_back({ram + bank, 6 * 90});
          graphics_.push_back({ram + bank + 81 * 90, 0x2000 - 81 * 90});
        }
        break;
      default:
        break;
    }
#if defined(KEL_FUZZ_GUARDS)
    always_.push_back({h_.guard_before_planes, host::kGuardBytes});
    always_.push_back({h_.planes.guard_after_forme, host::kGuardBytes});
    always_.push_back({h_.guard_after_couleur, host::kGuardBytes});
    always_.push_back({h_.guard_after_cga_record, host::kGuardBytes});
#endif
  }

  pc::Machine& m_;
  const host::HostData& h_;
  uint8_t* segment_;
  std::vector<Region> always_;
  std::vector<Region> graphics_;
  bool armed_ = false;
  bool graphics_armed_ = false;
  uint32_t open_begin_ = 0;
  uint32_t open_end_ = 0;
};

}  // namespace host_test
