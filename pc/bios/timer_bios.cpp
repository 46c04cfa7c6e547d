/*
 * Keeps the BIOS tick count running and serves it to programs. Scheduled events raise the timer
 * IRQ, whose handler advances the count in the BIOS data area; INT 1Ah reads or sets that same
 * count. Installing also starts the chain of events, so a second call would start a second chain.
 */
#include "pc/bios/timer_bios.h"

#include "pc/core/bios_data_area.h"
#include "pc/machine.h"

namespace pc {

namespace {
constexpr uint8_t kTimerInterrupt = 0x08;
constexpr uint8_t kTimerTickInterrupt = 0x1C;
constexpr uint8_t kTimeOfDayInterrupt = 0x1A;
constexpr uint16_t kPicCommandPort = 0x20;
constexpr uint8_t kEoi = 0x20;
}  // namespace

TimerBios::TimerBios(Machine& machine) : machine_(machine) {}

void TimerBios::install() {
  machine_.set_vector(
      kTimerInterrupt,
      machine_.add_routine("BIOS timer interrupt", [this](sys::Regs& f) { timer_interrupt(f); }));
  machine_.set_vector(
      kTimeOfDayInterrupt,
      machine_.add_routine("BIOS time of day", [this](sys::Regs& f) { time_of_day(f); }));
  schedule_tick(1);
}

void TimerBios::schedule_tick(int64_t n) {
  machine_.scheduler().at(tick_time_ns(n), [this, n] {
    machine_.pic().raise(Pic::kTimerIrq);
    schedule_tick(n + 1);
  });
}

void TimerBios::timer_interrupt(sys::Regs& frame) {
  Memory& m = machine_.memory();
  uint32_t count = m.raw32(bda::at(bda::kTickCount)) + 1;
  // A count of 1800AFh becomes 1800B0h, so it wraps to 0 and sets the flag. A larger count set
  // through INT 1Ah wraps at the next tick too.
  if (count >= bda::kTicksPerDay) {
    count = 0;
    m.bytes()[bda::at(bda::kMidnightFlag)] = 1;
  }
  m.set_raw32(bda::at(bda::kTickCount), count);
  // The INT 1Ch handler gets a copy, so its register changes stay out of the interrupted program's
  // frame.
  sys::Regs user = frame;
  machine_.int86(kTimerTickInterrupt, user);
  machine_.io().write8(kPicCommandPort, kEoi);
}

void TimerBios::time_of_day(sys::Regs& frame) {
  Memory& m = machine_.memory();
  switch (frame.ah()) {
    case 0x00: {
      const uint32_t count = m.raw32(bda::at(bda::kTickCount));
      // Two successive reads of the same count mark a polling loop; has_read_ keeps the initial 0
      // from matching on the first call.
      if (has_read_ && count == last_read_) machine_.empty_poll(IdleReason::kTime);
      // The count may have moved while the machine idled.
      const uint32_t now = m.raw32(bda::at(bda::kTickCount));
      has_read_ = true;
      last_read_ = now;
      frame.cx = uint16_t(now >> 16);
      frame.dx = uint16_t(now);
      frame.al() = m.bytes()[bda::at(bda::kMidnightFlag)];
      // Reading clears the flag, so a midnight is reported to one caller only.
      m.bytes()[bda::at(bda::kMidnightFlag)] = 0;
      break;
    }
    case 0x01:
      m.set_raw32(bda::at(bda::kTickCount), (uint32_t{frame.cx} << 16) | frame.dx);
      m.bytes()[bda::at(bda::kMidnightFlag)] = 0;
      break;
    default:
      // The real-time clock functions of the AT: this machine has no clock chip.
      frame.set_carry(true);
      break;
  }
}

}  // namespace pc
