// The mouse taken over by the first service 10 and given back by service 29,
// in their order among the other hooks; a machine without a mouse driver and
// the /NM option, where the pen is never there and nothing is drawn; and the
// interrupt flag around the pointer's drawing.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/core/memory.h"
#include "sys_native/memory_window.h"
#include "tests/support/case_name.h"
#include "tests/support/pointer_rig.h"

namespace host_test {
namespace {

using test_support::PrintTo;

// What the driver saw of one call, and the hooked vectors at that moment.
struct DriverCall {
  uint16_t ax;
  std::array<sys::FarPtr, 4> vectors;  // INT 5, 10h, 1Ch, 33h
};

std::array<sys::FarPtr, 4> hooked_vectors(pc::Machine& m) {
  return {m.vector(0x05), m.vector(0x10), m.vector(0x1C), m.vector(0x33)};
}

class MouseLifecycleRig : public ScreenRig {
 protected:
  MouseLifecycleRig() {
    before_ = [this](pc::Machine& m) {
      const sys::FarPtr driver = m.vector(0x33);
      m.set_vector(0x33, m.add_routine("driver watch", [this, &m, driver](sys::Regs& f) {
        calls_.push_back({f.ax, hooked_vectors(m)});
        m.call_interrupt_handler(driver, f);
      }));
      at_start_ = hooked_vectors(m);
    };
  }
  std::vector<DriverCall> calls_;
  std::array<sys::FarPtr, 4> at_start_{};
};

// Detection before the other hooks go in, the release after they have gone;
// a repeated service 10 detects nothing again, and each pair of services 10
// and 29 takes the mouse once.
TEST_F(MouseLifecycleRig, TheMouseIsTakenFirstAndGivenBackLast) {
  run_client(kEga, [&](pc::Machine& m) {
    for (int pair = 0; pair < 2; ++pair) {
      SCOPED_TRACE(pair);
      calls_.clear();
      enter_graphics(1);
      enter_graphics(0);
      ASSERT_EQ(calls_.size(), 2u);
      EXPECT_EQ(calls_[0].ax, 0x0000) << "a reset first";
      EXPECT_EQ(calls_[1].ax, 0x000C) << "then the event handler";
      for (const DriverCall& c : calls_) EXPECT_TRUE(c.vectors == at_start_) << "before any hook";
      EXPECT_TRUE(m.mouse_driver().has_event_handler());
      EXPECT_FALSE(m.vector(0x33) == at_start_[3]) << "the host's mouse hook";
      EXPECT_EQ(host_record(m).shell.mouse_present, 0xFF);
      mouse_call(1);
      mouse_call(2);
      EXPECT_EQ(calls_.size(), 2u) << "the hook answers, not the driver";
      leave_graphics();
      ASSERT_EQ(calls_.size(), 3u);
      EXPECT_EQ(calls_[2].ax, 0x0000) << "the release resets the driver";
      EXPECT_TRUE(calls_[2].vectors == at_start_) << "after every other hook, INT 33h back";
      EXPECT_FALSE(m.mouse_driver().has_event_handler());
      EXPECT_EQ(host_record(m).shell.mouse_present, 0xFF) << "kept after service 29";
    }
  });
}

// After service 29 the pen's time on the screen no longer runs down, and a
// pen call reaches the driver's own function 3.
TEST_F(MouseLifecycleRig, AfterService29ThePenIsTheDriversOwn) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    move_mouse(m, 30, 40);
    leave_graphics();
    move_mouse(m, 45, 55);
    calls_.clear();
    const sys::Regs r = pen_position();
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].ax, 0x0003);
    EXPECT_EQ(r.si, 45);
    EXPECT_EQ(r.cx, 55);
  });
}

struct NoPen {
  const char* name;
  const char* mouse;   // KEL_EM_MOUSE
  const char* option;  // the host's argument
};

class WithoutThePen : public ScreenRig, public ::testing::WithParamInterface<NoPen> {};

// No driver (INT 33h 0000:0000) or the /NM option: INT 33h stays as it was,
// the pen is never there, nothing is drawn for it, and the drawing services
// and the cursor work as ever.
TEST_P(WithoutThePen, ThePenIsNeverThereAndNothingIsDrawn) {
  const NoPen& c = GetParam();
  setting("KEL_EM_MOUSE", c.mouse);
  run_client({c.name, "ega", c.option, 13, Screen::kEga}, [&](pc::Machine& m) {
    const sys::FarPtr mouse_vector = m.vector(0x33);
    EXPECT_EQ(mouse_vector.is_null(), std::string(c.mouse) == "off");
    enter_graphics(1);
    EXPECT_TRUE(m.vector(0x33) == mouse_vector);
    EXPECT_EQ(host_record(m).shell.mouse_present, 0x00);
    EXPECT_FALSE(m.mouse_driver().has_event_handler());
    cursor_off();
    for (int step = 0; step < 3; ++step) {
      move_mouse(m, 100 + step, 100);
      press(m, pc::Mouse::kLeft);
      sys::Regs r = pen_position();
      EXPECT_EQ(r.si, 0xFFFF);
      EXPECT_EQ(r.cx, 0xFFFF);
      EXPECT_FALSE(r.carry());
      r = pen_button();
      EXPECT_EQ(r.al(), 0);
      EXPECT_FALSE(r.carry());
      release(m, pc::Mouse::kLeft);
      EXPECT_TRUE(nothing_shown(m, Screen::kEga));
    }
    // The drawing services' hide and show calls, the cursor's switch on.
    write_forme(40 * 100 + 20, 0xFF);
    sys::Regs r;
    r.al() = 0x11;
    call_service(35, r);
    const pc::Picture p = picture_of(m);
    EXPECT_TRUE(shows_group(p, Screen::kEga, 40 * 100 + 20, 0xFF, 3, 0));
    EXPECT_TRUE(shows_group(p, Screen::kEga, 280, 0xFF, 3, 0)) << "the cursor";
    EXPECT_FALSE(m.mouse_driver().pointer_shown()) << "the driver's shows and hides pair up";
    leave_graphics();
    EXPECT_TRUE(m.vector(0x33) == mouse_vector);
  });
}

INSTANTIATE_TEST_SUITE_P(Machines, WithoutThePen,
                         ::testing::Values(NoPen{"no_driver", "off", nullptr},
                                           NoPen{"no_driver_and_nm", "off", "/NM"},
                                           NoPen{"nm", "on", "/NM"}),
                         test_support::CaseName());

// The interrupt flag at each write into the EGA's planes but those to one
// group, read by a window in front of the EGA's own.
class FlagAtWrites : public pc::MemoryWindow {
 public:
  FlagAtWrites(pc::Memory& memory, uint32_t skipped)
      : memory_(memory),
        ega_(memory.view().window),
        base_(memory.window_base()),
        size_(memory.window_size()),
        skipped_(skipped) {
    memory_.claim_window(base_, size_, this);
  }
  ~FlagAtWrites() override { memory_.claim_window(base_, size_, ega_); }
  uint8_t window_read(uint32_t offset) override { return ega_->window_read(offset); }
  void window_write(uint32_t offset, uint8_t value) override {
    if (offset != skipped_) flags.push_back(sys::interrupts_enabled());
    ega_->window_write(offset, value);
  }
  std::vector<bool> flags;

 private:
  pc::Memory& memory_;
  pc::MemoryWindow* ega_;
  uint32_t base_;
  uint32_t size_;
  uint32_t skipped_;
};

class PointerInterrupts : public ScreenRig {};

// The mouse hook draws and changes the pointer with interrupts off, so that
// the event handler and the tick never meet a half-drawn pointer; the caller
// gets its own interrupt flag back.
TEST_F(PointerInterrupts, ThePointerIsDrawnWithInterruptsOff) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    cursor_off();
    // The drawing service's own group is drawn with interrupts as they are.
    FlagAtWrites spy(m.memory(), 3000);
    std::vector<bool>& drawn = spy.flags;
    struct Call {
      const char* name;
      bool erased_first;  // else the call finds the pointer flashed on
      void (*call)();
    };
    const std::vector<Call> calls = {
        {"show", false, [] { mouse_call(1); }},
        {"hide", false, [] { mouse_call(2); }},
        {"poll", true, [] { mouse_call(3); }},
        {"set position", false, [] { mouse_call(4, 0, 10, 10); }},
        {"press information", true, [] { mouse_call(5); }},
        {"release information", true, [] { mouse_call(6); }},
        {"reset", false, [] { mouse_call(0); }},
        {"service 19", true, [] { pen_position(); }},
        {"a drawing service", false, [] { write_forme(3000, uint8_t(~read_forme(3000))); }},
    };
    int moves = 0;
    for (const bool caller_interrupts : {true, false}) {
      for (const Call& c : calls) {
        SCOPED_TRACE(std::string(c.name) + (caller_interrupts ? ", STI" : ", CLI"));
        mouse_call(0);
        move_mouse(m, 70 + ++moves % 2, 66);  // a move, which the driver reports
        pen_position();
        if (c.erased_first) mouse_call(2);
        drawn.clear();
        if (caller_interrupts) {
          sys::enable_interrupts();
        } else {
          sys::disable_interrupts();
        }
        c.call();
        EXPECT_EQ(sys::interrupts_enabled(), caller_interrupts);
        sys::enable_interrupts();
        EXPECT_FALSE(drawn.empty()) << "nothing was drawn";
        for (const bool on : drawn) EXPECT_FALSE(on);
      }
    }
  });
}

// Called with interrupts off (from another hook, or a client's CLI), the
// mouse hook keeps them off: an event that waits is not taken inside it.
TEST_F(PointerInterrupts, ACallerWithInterruptsOffGetsNoInterruptInTheHook) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    move_mouse(m, 10, 20);
    sys::disable_interrupts();
    m.mouse().move_to(30, 40);
    for (const uint16_t function : {1, 2, 3}) mouse_call(function);
    const sys::Regs r = mouse_call(3);
    EXPECT_EQ(r.cx, 10);
    EXPECT_EQ(r.dx, 20);
    EXPECT_FALSE(sys::interrupts_enabled());
    deliver();
    EXPECT_EQ(mouse_call(3).cx, 30);
  });
}

class TickWork : public ScreenRig {};

// On each tick the flash ends before the cursor blinks: when both fall on
// the same tick, the cursor's line is drawn over the erased pointer, not
// wiped by it.
TEST_F(TickWork, AFlashEndsBeforeTheCursorBlinks) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();  // the cursor at row 0, column 1: group 280, under the reset pointer
    int coincidences = 0;
    for (int round = 0; round < 16; ++round) {
      sys::Regs r;
      r.si = uint16_t(1 + round % 8);
      r.cx = 12;
      call_service(22, r);
      move_mouse(m, round % 2, 0);
      // Each round starts at another point of the blink.
      for (int t = 0; t <= round % 3; ++t) wait_tick();
      pen_position();
      for (int t = 0; t <= 9; ++t) {
        const bool flashing = pointer(m).flash_ticks != 0;
        wait_tick();
        const host::CursorState& c = host_record(m).cursor;
        if (c.blink_counter != 0) continue;  // no blink on this tick
        if (flashing && pointer(m).flash_ticks == 0 && c.pattern == 0xFF) ++coincidences;
        EXPECT_TRUE(shows_group(picture_of(m), Screen::kEga, 280, c.pattern, 3, 0))
            << "round " << round << ", tick " << t;
      }
    }
    EXPECT_GT(coincidences, 0) << "a flash ended on a tick where the line came on";
  });
}

}  // namespace
}  // namespace host_test
