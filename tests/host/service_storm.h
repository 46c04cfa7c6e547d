// A client that calls the host with arbitrary arguments, its bytes taken
// from a fuzzer's input or from a seeded generator: INT 61h calls on all 256
// codes, MO5 text through service 35, the DOS text channel and the BIOS
// teletype, keys, mouse moves and mouse calls. The pointer arguments lead into the
// guarded client segment (guard_areas.h), to exactly the bytes that the
// call may reach. It checks what every call must keep: the registers that
// are not the call's results come back as they went in; and at the end, the
// picture shows the planes and service 29 leaves the interrupt table as it
// was before service 10. Free of GoogleTest: the fuzz harnesses and the
// host tests share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <string>

#include "guard_areas.h"
#include "host/base/host_state.h"
#include "pc/devices/mouse.h"
#include "pc/devices/printer_sink.h"
#include "pc/input/key_codes.h"
#include "pc/input/keyboard.h"
#include "pc/machine.h"
#include "sys/machine.h"
#include "sys/program.h"
#include "tests/support/host_record.h"
#include "tests/support/planes_picture.h"

namespace host_test {

// A printer that takes every byte and keeps none: a storm's hard copies
// cost their bytes only.
class NoPaper final : public pc::PrinterSink {
 public:
  void put(uint8_t) override {}
};

// Where a storm's choices come from.
class CallBytes {
 public:
  virtual ~CallBytes() = default;
  virtual uint8_t byte() = 0;
  // Whether the choices have run out (a fuzzer's input has; then every
  // byte is 0).
  virtual bool empty() const = 0;
  uint16_t word() {
    const uint16_t low = byte();
    return uint16_t(low | byte() << 8);
  }
};

class InputBytes final : public CallBytes {
 public:
  InputBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t byte() override { return at_ < size_ ? data_[at_++] : 0; }
  bool empty() const override { return at_ >= size_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

class SeededBytes final : public CallBytes {
 public:
  explicit SeededBytes(uint32_t seed) : random_(seed) {}
  uint8_t byte() override { return uint8_t(random_() >> 24); }
  bool empty() const override { return false; }

 private:
  std::mt19937 random_;
};

// What one step of a storm does: INT 61h calls, keys, mouse events and
// mouse calls (kServices); MO5 text through service 35, the DOS channel and the BIOS,
// now and then a service call (kText); either (kAll).
enum class Mix { kServices, kText, kAll };

class ServiceStorm {
 public:
  static constexpr uint8_t kCodes = 36;

  // In the client, before it calls the host.
  // With KEL_STORM_TRACE set, every call and event is told on standard
  // error, to follow an input that failed.
  explicit ServiceStorm(pc::Machine& m)
      : m_(m),
        h_(host_record(m)),
        segment_(uint16_t(sys::psp_segment() + 0x10)),
        guards_(m, h_, segment_),
        trace_(std::getenv("KEL_STORM_TRACE") != nullptr) {}

  // Service 10 with AL = enter_al, then the text channel: "NUL" created,
  // which the DOS hook captures if service 10 put it in.
  std::string begin(uint8_t enter_al) {
    for (int v = 0; v < 256; ++v) vectors_[v] = m_.vector(uint8_t(v));
    guards_.arm();
    sys::Regs r = pointing_nowhere();
    r.ah() = 10;
    r.al() = enter_al;
    std::string problem = call(r);
    guards_.allow(kScratch, kScratch + 4);
    std::memcpy(guards_.client(kScratch), "NUL", 4);
    sys::Regs c;
    c.ah() = 0x3C;
    c.ds = segment_;
    c.dx = kScratch;
    sys::int86(0x21, c);
    handle_ = c.carry() ? kNoHandle : c.ax;
    guards_.allow(kScratch, kScratch);
    return problem;
  }

  std::string step(CallBytes& bytes, Mix mix) {
    if (mix == Mix::kAll) mix = (bytes.byte() & 1) != 0 ? Mix::kText : Mix::kServices;
    return mix == Mix::kText ? text_step(bytes) : services_step(bytes);
  }

  // Empty when the picture shows the planes (planes_picture.h), or when
  // graphics mode is off or /B is given, where no such check exists.
  std::string check_picture() {
    if (!graphics_ || h_.shell.options.no_bleed != 0x00) return {};
    const std::string wrong = picture_mismatch(guards_.picture(), h_);
    return wrong.empty() ? wrong : "the picture does not show the planes: " + wrong;
  }

  // The picture, service 29, and the interrupt table as before service 10.
  std::string finish() {
    std::string problem = check_picture();
    sys::Regs r = pointing_nowhere();
    r.ah() = 29;
    const std::string regs = call(r);
    if (problem.empty()) problem = regs;
    for (int v = 0; v < 256 && problem.empty(); ++v) {
      const sys::FarPtr now = m_.vector(uint8_t(v));
      if (now == vectors_[v]) continue;
      char text[96];
      std::snprintf(text, sizeof text, "after service 29 INT %02Xh is %04X:%04X, was %04X:%04X", v,
                    now.seg, now.off, vectors_[v].seg, vectors_[v].off);
      problem = text;
    }
    if (handle_ != kNoHandle) {
      sys::Regs c;
      c.ah() = 0x3E;
      c.bx = handle_;
      sys::int86(0x21, c);
    }
    guards_.lift();
    return problem;
  }

  // The INT 61h calls and the writes to the text channel made so far.
  uint64_t calls() const { return calls_ + writes_; }

 private:
  static constexpr uint16_t kNoHandle = 0xFFFF;
  // What a draw may read past the bytes given for a block: 0x00 0x00 ends a
  // stream, so these zeros end whatever the bytes left open, and the draw
  // reads ahead by less than a block move of its own.
  static constexpr uint16_t kBlockPad = 512;
  static constexpr uint16_t kBlockReadAhead = 64;

  // Registers with every pointer leading into the client segment, whose
  // bytes are guarded: a stray use of DS or ES is reported.
  sys::Regs pointing_nowhere() const {
    sys::Regs r;
    r.ds = segment_;
    r.es = segment_;
    return r;
  }

  // INT 61h, with the guards of graphics mode kept in step; `r` comes back
  // as the host left it. A report of the registers that came back changed
  // though they are no result of the call.
  std::string call(sys::Regs& r) {
    const uint8_t code = r.ah();
    if ((code == 10 && !graphics_) || code == 29) guards_.before_mode_change();
    const sys::Regs asked = r;
    if (trace_) tell("INT 61h", r);
    sys::int86(0x61, r);
    graphics_ = h_.shell.graphics_active != 0x00;
    guards_.after_call(graphics_);
    ++calls_;
    return changed_registers(asked, r);
  }

  void tell(const char* what, const sys::Regs& r) const {
    std::fprintf(stderr,
                 "%s AX=%04X BX=%04X CX=%04X DX=%04X SI=%04X DI=%04X BP=%04X DS=%04X ES=%04X\n",
                 what, r.ax, r.bx, r.cx, r.dx, r.si, r.di, r.bp, r.ds, r.es);
  }

  static std::string changed_registers(const sys::Regs& asked, const sys::Regs& got) {
    sys::Regs want = asked;
    switch (asked.ah()) {
      case 0:
      case 10:
      case 11:
      case 23:
      case 25:
      case 27:
      case 31:
        want.al() = got.al();
        break;
      case 6:
      case 32:
        want.ax = got.ax;
        break;
      case 17:
        want.bl() = got.bl();
        break;
      case 1:
      case 8:
      case 22:
        want.si = got.si;
        break;
      case 15:
      case 19:
        want.si = got.si;
        want.cx = got.cx;
        break;
      default:
        break;
    }
    if (asked.ah() == 19 || asked.ah() == 31) want.set_carry(got.carry());
    // The interrupt flag comes back as the machine had it.
    constexpr uint16_t kCompared = uint16_t(~sys::kInterruptFlag);
    const uint16_t words[][2] = {
        {got.ax, want.ax}, {got.bx, want.bx},
        {got.cx, want.cx}, {got.dx, want.dx},
        {got.si, want.si}, {got.di, want.di},
        {got.bp, want.bp}, {got.ds, want.ds},
        {got.es, want.es}, {uint16_t(got.flags & kCompared), uint16_t(want.flags & kCompared)}};
    static const char* const kNames[] = {"AX", "BX", "CX", "DX", "SI",
                                         "DI", "BP", "DS", "ES", "FLAGS"};
    std::string changed;
    for (size_t i = 0; i < std::size(words); ++i) {
      if (words[i][0] == words[i][1]) continue;
      char text[48];
      std::snprintf(text, sizeof text, " %s=%04X (set %04X)", kNames[i], words[i][0], words[i][1]);
      changed += text;
    }
    if (changed.empty()) return changed;
    char head[48];
    std::snprintf(head, sizeof head, "service %u changed", unsigned(asked.ah()));
    return head + changed;
  }

  // An offset in the scratch area with room for `count` bytes after it;
  // mostly a multiple of 8, so that the guard before it is exact too.
  uint16_t scratch_offset(CallBytes& bytes, uint32_t count) {
    const uint16_t w = bytes.word();
    uint32_t at = w % (kScratchBytes - count + 1);
    if ((w & 0x8000) == 0) at &= ~7u;
    return uint16_t(kScratch + at);
  }

  // Only [begin, end) of the scratch area may be reached by the next call.
  void open(uint16_t begin, uint32_t end) {
    if (trace_) std::fprintf(stderr, "open %04X..%04X\n", begin, unsigned(end));
    guards_.allow(begin, end);
  }

  // `count` bytes of the choices put at `at`, which alone is open then.
  void fill(uint16_t at, uint32_t count, CallBytes& bytes, uint32_t reach = 0) {
    open(at, at + (reach > count ? reach : count));
    uint8_t* to = guards_.client(at);
    for (uint32_t i = 0; i < count; ++i) to[i] = bytes.byte();
    saved_block_ = 0;
  }

  std::string services_step(CallBytes& bytes) {
    const uint8_t op = bytes.byte();
    if (op < 0xC0) return service_call(bytes, uint8_t(op % kCodes));
    if (op < 0xE0) return service_call(bytes, bytes.byte());
    if (op < 0xE8) {
      key(bytes);
    } else if (op < 0xF8) {
      mouse(bytes);
    } else {
      mouse_call(bytes);
    }
    return {};
  }

  // INT 33h, which the host answers itself while graphics mode is on:
  // functions 0 to 8 (reset, show, hide, position, set position, press and
  // release counts, the ranges), none of which takes a pointer. Not on a
  // machine without a mouse driver, whose vector leads nowhere.
  void mouse_call(CallBytes& bytes) {
    if (m_.vector(0x33).is_null()) return;
    sys::Regs r = pointing_nowhere();
    r.ax = uint16_t(bytes.byte() % 9);
    r.bx = bytes.word();
    r.cx = bytes.word();
    r.dx = bytes.word();
    if (trace_) tell("INT 33h", r);
    sys::int86(0x33, r);
  }

  std::string service_call(CallBytes& bytes, uint8_t code) {
    sys::Regs r = pointing_nowhere();
    r.ah() = code;
    r.al() = bytes.byte();
    r.bx = bytes.word();
    r.cx = bytes.word();
    r.dx = bytes.word();
    r.si = bytes.word();
    r.di = bytes.word();
    r.bp = bytes.word();
    // Carry, parity, adjust, zero, sign, direction, overflow.
    r.flags = uint16_t(bytes.word() & 0x0CD5);
    guards_.allow(kScratch, kScratch);
    const uint8_t mode = bytes.byte();
    switch (code) {
      case 6: {
        // Into [SI, DI), or refused with DI at or below SI.
        const uint16_t length = bytes.word();
        r.si = scratch_offset(bytes, 0);
        const uint32_t room = kScratch + kScratchBytes - r.si;
        r.di =
            (mode & 3) != 0 ? uint16_t(r.si + length % (room + 1)) : uint16_t(length % (r.si + 1));
        open(r.si, r.di > r.si ? r.di : r.si);
        saved_block_ = 0;
        const std::string problem = call(r);
        if (r.ax != 0 && r.di > r.si) {
          saved_at_ = r.si;
          saved_block_ = r.ax;
        }
        return problem;
      }
      case 13:
        if ((mode & 1) != 0 && saved_block_ != 0) {
          // The block the last save made.
          r.si = saved_at_;
          open(r.si, uint32_t{r.si} + saved_block_ + kBlockReadAhead);
        } else {
          const uint16_t count = uint16_t(bytes.word() % 2048);
          r.si = scratch_offset(bytes, count);
          fill(r.si, count, bytes, count + kBlockPad);
          std::memset(guards_.client(uint16_t(r.si + count)), 0, kBlockPad);
        }
        return call(r);
      case 15:
        // The guarded table of the client's, the host's own, or the one
        // the last call gave back.
        if ((mode & 3) < 2) {
          const uint8_t seed = bytes.byte();
          uint8_t* table = guards_.client(kGlyphTable);
          for (uint16_t i = 0; i < kGlyphTableBytes; ++i) table[i] = uint8_t(seed + i * 37);
          r.si = segment_;
          r.cx = kGlyphTable;
        } else if ((mode & 3) == 2 || glyph_table_.is_null()) {
          const uint32_t at =
              uint32_t(h_.fonts.glyphs + host::kExtendedTableOffset - m_.memory().bytes());
          r.si = uint16_t(at >> 4);
          r.cx = uint16_t(at & 15);
        } else {
          r.si = glyph_table_.seg;
          r.cx = glyph_table_.off;
        }
        {
          const std::string problem = call(r);
          glyph_table_ = sys::far_ptr(r.si, r.cx);
          return problem;
        }
      case 20:
        // Subfunctions 02h and 09h read and write 17 bytes at ES:DX.
        if ((mode & 1) != 0) r.al() = (mode & 2) != 0 ? 0x02 : 0x09;
        r.dx = scratch_offset(bytes, 17);
        if (r.al() == 0x02 || r.al() == 0x09) fill(r.dx, 17, bytes);
        return call(r);
      case 22:
        if ((mode & 1) != 0) r.cx = uint16_t(mode >> 1 & 0x0F);
        return call(r);
      case 24:
        if ((mode & 1) != 0) r.al() = uint8_t('0' + (mode >> 1) % 13);
        return call(r);
      case 28:
        r.si = segment_;
        r.cx = scratch_offset(bytes, 8);
        fill(r.cx, 8, bytes);
        return call(r);
      default:
        return call(r);
    }
  }

  std::string text_step(CallBytes& bytes) {
    const uint8_t op = bytes.byte();
    if (op < 0x50) {
      for (int n = (op & 0x1F) + 1; n > 0; --n) {
        sys::Regs r = pointing_nowhere();
        r.ah() = 35;
        r.al() = bytes.byte();
        if (std::string problem = call(r); !problem.empty()) return problem;
      }
      return {};
    }
    if (op < 0xB0) {
      dos_write(bytes, (op & 1) != 0 ? uint16_t(bytes.word() % 0x1000) : bytes.byte(), op);
      return {};
    }
    if (op < 0xD0) {
      for (int n = (op & 0x1F) + 1; n > 0; --n) {
        sys::Regs r;
        r.ah() = 0x0E;
        r.al() = bytes.byte();
        r.bx = 0x0007;
        if (trace_) tell("INT 10h", r);
        sys::int86(0x10, r);
      }
      return {};
    }
    if (op < 0xE0) {
      sys::Regs r;
      r.ah() = 0x09;
      r.al() = bytes.byte();
      r.bl() = bytes.byte();
      r.cx = bytes.byte();
      if (trace_) tell("INT 10h", r);
      sys::int86(0x10, r);
      return {};
    }
    return services_step(bytes);
  }

  // A write of `count` bytes to the text channel; with the DOS hook in, now
  // and then a count that is negative as a signed word, which draws nothing.
  void dos_write(CallBytes& bytes, uint16_t count, uint8_t op) {
    if (handle_ == kNoHandle) return;
    const uint16_t at = scratch_offset(bytes, count);
    fill(at, count, bytes);
    sys::Regs r;
    r.ah() = 0x40;
    r.bx = handle_;
    r.cx = count;
    const bool hooked = h_.hooks.int21_installed != 0x00 && h_.hooks.captured_handle == handle_;
    if (hooked && (op & 0x1E) == 0x1E) r.cx = uint16_t(0x8000 | count);
    r.ds = segment_;
    r.dx = at;
    if (trace_) tell("INT 21h", r);
    sys::int86(0x21, r);
    ++writes_;
  }

  // A key typed or tapped; never with Ctrl, which could break into the
  // client (Ctrl+Break, Ctrl+C) or pause the machine.
  void key(CallBytes& bytes) {
    const uint8_t how = bytes.byte();
    const uint8_t code = bytes.byte();
    if (trace_) std::fprintf(stderr, "key %02X %02X\n", how, code);
    if ((how & 1) != 0) {
      m_.keyboard().type(code);
      return;
    }
    const uint16_t key = (code & 0x80) != 0 ? uint16_t(pc::key::kExtended | (code & 0x7F)) : code;
    const uint16_t base = key & 0x7F;
    if (base == pc::key::kCtrl || base == pc::key::kNumLock || base == pc::key::kScrollLock) {
      return;
    }
    m_.keyboard().tap(key, uint8_t(how >> 1 & 0x0B));
  }

  void mouse(CallBytes& bytes) {
    const uint8_t how = bytes.byte();
    const pc::Mouse::Button button = (how & 0x10) != 0 ? pc::Mouse::kRight : pc::Mouse::kLeft;
    if (trace_) std::fprintf(stderr, "mouse %02X\n", how);
    switch (how % 3) {
      case 0: {
        const int x = int(bytes.word() % 360) - 20;
        const int y = int(bytes.byte()) - 28;
        if (trace_) std::fprintf(stderr, "mouse to %d, %d\n", x, y);
        m_.mouse().move_to(x, y);
        break;
      }
      case 1:
        m_.mouse().press(button);
        break;
      default:
        m_.mouse().release(button);
        break;
    }
  }

  pc::Machine& m_;
  const host::HostData& h_;
  uint16_t segment_;
  GuardAreas guards_;
  bool trace_;
  sys::FarPtr vectors_[256];
  uint16_t handle_ = kNoHandle;
  bool graphics_ = false;
  uint64_t calls_ = 0;
  uint64_t writes_ = 0;
  // The last block a save made, while its bytes are still there.
  uint16_t saved_at_ = 0;
  uint16_t saved_block_ = 0;
  sys::FarPtr glyph_table_;
};

}  // namespace host_test
