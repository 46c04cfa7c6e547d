// Services 24 and 9 as a client hears them: the pitch of each note code and
// octave value, the duration of the note parameters, the speaker off after a
// note and a rest, the tick work and the mouse going on during a note, the
// bell.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "host/input/pointer_state.h"
#include "interrupt_recorder.h"
#include "pc/devices/mouse.h"
#include "pc/devices/speaker.h"
#include "tests/support/case_name.h"
#include "tests/support/mo5_notes.h"
#include "tests/support/screen_rig.h"
#include "tests/support/sound_log.h"

namespace host_test {
namespace {

using test_support::heard;
using test_support::kNoPitch;
using test_support::Note;
using test_support::PrintTo;

// Service 22 with selectors 2 (octave value), 4 (note length), 5 (tempo).
void set_notes(uint16_t octave, uint16_t tempo, uint16_t length) {
  for (const auto& [selector, value] :
       {std::pair<uint16_t, uint16_t>{2, octave}, {4, length}, {5, tempo}}) {
    sys::Regs r;
    r.cx = selector;
    r.si = value;
    call_service(22, r);
  }
}

void play(uint8_t code) {
  sys::Regs r;
  r.al() = code;
  call_service(24, r);
}

// What a note did: the speaker's events during it, and how long it lasted.
struct Heard {
  std::vector<pc::SoundEvent> events;
  int64_t start_ns = 0;
  int64_t took_ns = 0;
};

Heard listen(pc::Machine& m, uint8_t code) {
  Heard h;
  const size_t before = m.speaker().events().size();
  h.start_ns = m.clock().now_ns();
  play(code);
  h.took_ns = m.clock().now_ns() - h.start_ns;
  const auto& all = m.speaker().events();
  h.events.assign(all.begin() + std::ptrdiff_t(before), all.end());
  return h;
}

// With every port and memory access taking a little machine time, a note
// lasts a few microseconds more than its milliseconds.
constexpr double kSlackMs = 0.05;

double ms(int64_t ns) {
  return double(ns) / 1e6;
}

class Notes : public ScreenRig, public ::testing::WithParamInterface<Note> {};

TEST_P(Notes, SoundTheirPitchForTheirDuration) {
  const Note& n = GetParam();
  run_client(kVga, [&](pc::Machine& m) {
    set_notes(n.octave, n.tempo, n.length);
    const Heard h = listen(m, n.code);
    EXPECT_NEAR(ms(h.took_ns), n.ms, kSlackMs);
    EXPECT_EQ(m.speaker().frequency(), 0u) << "the speaker is off after the note";
    EXPECT_EQ(sys::in8(0x61) & 0x03, 0) << "both gates closed";
    if (n.hz == kNoPitch) {
      EXPECT_TRUE(h.events.empty()) << "a rest is silence";
      return;
    }
    ASSERT_EQ(h.events.size(), 2u);
    EXPECT_EQ(h.events[0].frequency_hz, heard(n.hz));
    EXPECT_NEAR(double(h.events[0].frequency_hz), n.hz, n.hz * 0.002);
    EXPECT_NEAR(ms(h.events[0].t_ns - h.start_ns), 0, kSlackMs);
    EXPECT_EQ(h.events[1].frequency_hz, 0u);
    EXPECT_NEAR(ms(h.events[1].t_ns - h.events[0].t_ns), n.ms, kSlackMs);
  });
}

INSTANTIATE_TEST_SUITE_P(Codes, Notes,
                         ::testing::ValuesIn(test_support::notes_for(test_support::kInProcess)),
                         test_support::CaseName());

// The speaker's bits are the two gates of port 61h; the port's other bits
// belong to the system and stay as they are, after a note and after a rest.
TEST_F(ScreenRig, ANoteLeavesTheOtherBitsOfPort61hAlone) {
  run_client(kEga, [&](pc::Machine&) {
    set_notes(4, 1, 1);
    for (const uint8_t code : {uint8_t(':'), uint8_t('0')}) {
      sys::out8(0x61, 0x0C);
      play(code);
      EXPECT_EQ(sys::in8(0x61) & 0x0F, 0x0C) << code;
    }
  });
}

class NoteWait : public ScreenRig {
 protected:
  NoteWait() {
    before_ = [this](pc::Machine& m) { ticks_.install(m, 0x1C); };
  }
  InterruptRecorder ticks_;
};

// A second-long note: every tick inside it reaches the tick hook, which blinks
// the cursor, and a mouse move made during it reaches the host's own mouse
// event handler, which service 10 installed.
TEST_F(NoteWait, TheTickWorkAndTheMouseGoOnDuringANote) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    set_notes(4, 480, 1);  // 480 x 50 / 24 = 1000 ms
    const uint8_t pattern_before = host_record(m).cursor.pattern;
    const uint8_t counter_before = host_record(m).cursor.blink_counter;
    const host::PointerState pointer_before = host_record(m).pointer;
    const size_t ticks_before = ticks_.calls.size();
    m.mouse().move_to(100, 50);
    const Heard h = listen(m, ':');
    EXPECT_NEAR(ms(h.took_ns), 1000, kSlackMs);
    int inside = 0;
    for (int64_t n = 1; pc::tick_time_ns(n) <= h.start_ns + h.took_ns; ++n) {
      inside += pc::tick_time_ns(n) > h.start_ns ? 1 : 0;
    }
    EXPECT_EQ(ticks_.calls.size() - ticks_before, size_t(inside));
    // Four ticks a blink: the 18 ticks of a second blink the cursor 4 times.
    const int blinks = (counter_before + inside) / 4;
    EXPECT_EQ(host_record(m).cursor.pattern,
              blinks % 2 == 0 ? pattern_before : uint8_t(~pattern_before));
    EXPECT_EQ(host_record(m).cursor.blink_counter, (counter_before + inside) % 4);
    // The move arrived inside the note: the pen's activity, set by the event,
    // has been counted down by the note's later ticks only.
    const host::PointerState& after = host_record(m).pointer;
    EXPECT_NE(std::make_pair(after.x, after.y), std::make_pair(pointer_before.x, pointer_before.y));
    EXPECT_GE(after.activity, host::kPenActivityTicks - inside);
    EXPECT_LT(after.activity, host::kPenActivityTicks);
  });
}

// A BIOS without the AT's wait (a PC or XT answers INT 15h with carry): the
// note lasts to the tick that ends its duration rounded up to whole ticks.
class NoteWaitWithoutTheAtBios : public ScreenRig {
 protected:
  NoteWaitWithoutTheAtBios() {
    before_ = [](pc::Machine& m) {
      m.set_vector(0x15, m.add_routine("an XT's system services", [](sys::Regs& f) {
        f.ah() = 0x86;
        f.set_carry(true);
      }));
    };
  }
};

TEST_F(NoteWaitWithoutTheAtBios, CountsTicks) {
  struct Case {
    uint16_t tempo, length;
    uint32_t ticks;
  };
  // 250 ms is 4.55 ticks of 54.925 ms; 2 ms a part of one; 1100 ms 20.03.
  const Case cases[] = {{5, 24, 5}, {1, 1, 1}, {0, 0, 0}, {528, 1, 21}};
  run_client(kVga, [&](pc::Machine& m) {
    for (const Case& c : cases) {
      set_notes(4, c.tempo, c.length);
      wait_tick();  // far from the next tick, whatever the accesses cost
      const uint32_t start_tick = sys::peek16(sys::far_ptr(0x40, 0x6C));
      const Heard h = listen(m, ':');
      const int64_t end = c.ticks == 0 ? h.start_ns : pc::tick_time_ns(start_tick + c.ticks);
      EXPECT_NEAR(ms(h.start_ns + h.took_ns), ms(end), kSlackMs) << c.tempo << " x " << c.length;
      ASSERT_EQ(h.events.size(), 2u);
      EXPECT_NEAR(ms(h.events[1].t_ns), ms(end), kSlackMs);
    }
  });
}

// Service 9 and the control code 0x07 ring the BIOS bell: through INT 10h
// before service 10 and after service 29, through the vector that the video
// hook replaced while graphics mode is on.
class Bell : public ScreenRig {
 protected:
  Bell() {
    before_ = [this](pc::Machine& m) { video_.install(m, 0x10); };
  }
  // The BIOS's tone, 1193182 / 1331 Hz.
  static size_t bells(pc::Machine& m, size_t from) {
    size_t n = 0;
    const auto& e = m.speaker().events();
    for (size_t i = from; i < e.size(); ++i) n += e[i].frequency_hz == 896 ? 1 : 0;
    return n;
  }
  size_t teletype_bells(size_t from) const {
    size_t n = 0;
    for (size_t i = from; i < video_.calls.size(); ++i) {
      n += video_.calls[i].regs.ax == 0x0E07 ? 1 : 0;
    }
    return n;
  }
  InterruptRecorder video_;
};

TEST_F(Bell, Service9AndCode07RingTheBiosBellAtEveryStage) {
  run_client(kEga, [&](pc::Machine& m) {
    auto ring = [&](bool by_service) {
      const size_t sounds = m.speaker().events().size();
      const size_t calls = video_.calls.size();
      if (by_service) {
        call_service(9);
      } else {
        sys::Regs r;
        r.al() = 0x07;
        call_service(35, r);
      }
      EXPECT_EQ(bells(m, sounds), 1u) << (by_service ? "service 9" : "code 07");
      EXPECT_EQ(teletype_bells(calls), 1u) << (by_service ? "service 9" : "code 07");
    };
    ring(true);  // before the first service 10: INT 10h, the BIOS's
    enter_graphics();
    EXPECT_FALSE(m.vector(0x10) == host_record(m).hooks.previous_int10);
    ring(true);
    ring(false);
    leave_graphics();
    ring(true);
  });
}

}  // namespace
}  // namespace host_test
