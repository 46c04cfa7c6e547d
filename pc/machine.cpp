#include "pc/machine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "pc/bios/keyboard_bios.h"
#include "pc/bios/mouse_driver.h"
#include "pc/bios/power_on_bios.h"
#include "pc/bios/printer_bios.h"
#include "pc/bios/system_services_bios.h"
#include "pc/bios/timer_bios.h"
#include "pc/bios/video_bios.h"
#include "pc/cpu/cpu.h"
#include "pc/devices/mouse.h"
#include "pc/devices/printer.h"
#include "pc/devices/printout_sink.h"
#include "pc/devices/speaker.h"
#include "pc/input/keyboard.h"
#include "pc/video/video_adapter.h"

namespace pc {

namespace {

std::string far_text(sys::FarPtr p) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X:%04X", p.seg, p.off);
  return text;
}

// In real time the idle wait never sleeps past this, so that a front end's
// idle hook keeps being called while nothing is scheduled soon.
constexpr int64_t kRealIdleSliceNs = 10'000'000;
// The watchdog's pace, in wall time.
constexpr int64_t kWatchSliceNs = 10'000'000;

}  // namespace

Machine::Machine(const MachineConfig& config)
    : config_(config), io_(log_), routines_(memory_), clock_(config.clock) {
  std::memset(memory_.bytes(), 0, kMemorySize);
  io_.attach(0x20, 0x21, &pic_);
  power_on_bios_ = std::make_unique<PowerOnBios>(*this);
  power_on_bios_->install();
  system_services_bios_ = std::make_unique<SystemServicesBios>(*this);
  system_services_bios_->install();
  timer_bios_ = std::make_unique<TimerBios>(*this);
  timer_bios_->install();
  video_ = make_video_adapter(config.adapter, *this);
  video_bios_ = std::make_unique<VideoBios>(*this, *video_);
  video_bios_->install();
  keyboard_ = std::make_unique<Keyboard>(*this);
  keyboard_->install();
  keyboard_bios_ = std::make_unique<KeyboardBios>(*this);
  keyboard_bios_->install();
  mouse_ = std::make_unique<Mouse>(pic_);
  mouse_driver_ = std::make_unique<MouseDriver>(*this, *mouse_);
  mouse_driver_->install();
  speaker_ = std::make_unique<Speaker>(*this);
  speaker_->install();
  for (size_t i = 0; i < printers_.size(); ++i) {
    std::unique_ptr<PrinterSink> sink;
    if (!config.printer_files[i].empty()) {
      sink = std::make_unique<PrintoutSink>(
          [this, i](std::string* error) {
            return printer_file_source_ ? printer_file_source_(i, error) : config_.printer_files[i];
          },
          log_, config.printer_heads[i],
          [this, i](const PrintedPage& page) {
            if (page_listener_) page_listener_(i, page);
          });
    }
    printers_[i] = std::make_unique<Printer>(*this, kLptBases[i], std::move(sink));
    printers_[i]->set_fault(config.printer_faults[i]);
    printers_[i]->install();
  }
  printer_bios_ = std::make_unique<PrinterBios>(*this);
  printer_bios_->install();
  cpu_ = std::make_unique<Cpu>(*this);
}

Machine::~Machine() = default;

void Machine::finish_printing() {
  for (const std::unique_ptr<Printer>& p : printers_) p->finish();
}

// Read at every INT: the four bytes at once (the table never wraps).
sys::FarPtr Machine::vector(uint8_t n) const {
  const uint8_t* at = memory_.bytes() + uint32_t{n} * 4;
  return sys::FarPtr{uint16_t(at[0] | at[1] << 8), uint16_t(at[2] | at[3] << 8)};
}

void Machine::set_vector(uint8_t n, sys::FarPtr target) {
  const uint32_t at = uint32_t{n} * 4;
  memory_.set_raw16(at, target.off);
  memory_.set_raw16(at + 2, target.seg);
}

void Machine::fault(const std::string& what) {
  log_.write("machine fault: " + what);
  throw MachineFault(what);
}

void Machine::leads_nowhere(sys::FarPtr target, int vector_number) {
  std::string what;
  if (vector_number >= 0) {
    char text[16];
    std::snprintf(text, sizeof text, "INT %02Xh", vector_number);
    what = std::string(text) + " leads to " + far_text(target);
  } else {
    what = "call to " + far_text(target);
  }
  if (const std::string* program = routines_.ended_program_at(target)) {
    fault(what + ", where a routine of " + *program + " was until that program ended");
  }
  fault(what + ", where no routine and no program's code is");
}

class Machine::Nesting {
 public:
  Nesting(Machine& m, sys::FarPtr target, int vector_number) : m_(m) {
    if (m.nesting_ >= kMaxNesting) m.nests_too_deep(target, vector_number);
    ++m.nesting_;
  }
  ~Nesting() { --m_.nesting_; }
  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;

 private:
  Machine& m_;
};

void Machine::nests_too_deep(sys::FarPtr target, int vector_number) {
  std::string what;
  if (vector_number >= 0) {
    char text[16];
    std::snprintf(text, sizeof text, "INT %02Xh", vector_number);
    what = text;
  } else {
    what = "a call to " + far_text(target);
  }
  fault(what + " nests calls deeper than " + std::to_string(kMaxNesting) +
        ": a handler that calls itself");
}

void Machine::interrupt(sys::FarPtr target, sys::Regs& regs, int vector_number) {
  const Nesting nesting(*this, target, vector_number);
  const RoutineTable::Routine* routine = routines_.find(target);
  if (routine == nullptr && !cpu_->leads_to_guest_code(target)) {
    leads_nowhere(target, vector_number);
  }
  // INT / PUSHF pushes FLAGS with the machine's interrupt flag, then clears
  // IF and TF for the handler, which works on the caller's registers in
  // place.
  const bool regs_if = regs.flag(sys::kInterruptFlag);
  regs.set_flag(sys::kInterruptFlag, interrupt_flag_);
  const bool caller_if = interrupt_flag_;
  interrupt_flag_ = false;
  try {
    if (routine != nullptr) {
      routine->fn(regs);
    } else {
      cpu_->call(target, regs, RoutineEntry::kInterrupt);
    }
  } catch (...) {
    interrupt_flag_ = caller_if;
    throw;
  }
  // IRET: FLAGS, IF included, come back from the frame.
  interrupt_flag_ = regs.flag(sys::kInterruptFlag);
  // A hook chains with PUSHF/CALL FAR and often passes its own frame as the
  // registers: the IF bit of that frame is the interrupted code's and must
  // survive the chain, as the frame on a real stack is not touched by it.
  if (vector_number < 0) regs.set_flag(sys::kInterruptFlag, regs_if);
}

void Machine::int86(uint8_t vector_number, sys::Regs& regs) {
  if (interrupt_listener_) interrupt_listener_(vector_number, regs);
  pump();
  interrupt(vector(vector_number), regs, vector_number);
}

void Machine::call_interrupt_handler(sys::FarPtr handler, sys::Regs& regs) {
  interrupt(handler, regs, -1);
}

void Machine::call_far(sys::FarPtr procedure, sys::Regs& regs) {
  const Nesting nesting(*this, procedure, -1);
  const RoutineTable::Routine* routine = routines_.find(procedure);
  const uint16_t flags = regs.flags;
  if (routine != nullptr) {
    routine->fn(regs);
  } else if (cpu_->leads_to_guest_code(procedure)) {
    // Guest code returns by RETF with the interrupt flag as it left it.
    cpu_->call(procedure, regs, RoutineEntry::kFarProcedure);
    interrupt_flag_ = regs.flag(sys::kInterruptFlag);
  } else {
    leads_nowhere(procedure, -1);
  }
  regs.flags = flags;
}

void Machine::set_interrupt_flag(bool enabled) {
  interrupt_flag_ = enabled;
  if (enabled) pump();
}

void Machine::deliver_irq(uint8_t irq) {
  pic_.acknowledge(irq);
  ++interrupts_taken_;
  // Interrupt-time work makes the next poll count anew, but a timer tick is
  // time passing, not input: a loop paced by the timer that looks at the
  // keyboard once a pass still waits for input. (A BIOS wait, such as a
  // note's, is the program busy: wait_until makes the polls count anew.)
  if (irq != Pic::kTimerIrq) empty_polls_[0] = 0;
  empty_polls_[1] = 0;
  // The interrupted code's registers are not known to the machine; what
  // matters is that the handler gets the interrupt flag that was set.
  if (irq == Pic::kKeyboardIrq) keyboard_->irq_taken();
  sys::Regs regs;
  regs.flags = sys::kInterruptFlag;
  try {
    interrupt(vector(uint8_t(Pic::kFirstVector + irq)), regs, Pic::kFirstVector + irq);
  } catch (...) {
    pic_.abandon(irq);
    throw;
  }
}

void Machine::pump_due() {
  while (interrupt_flag_) {
    if (scheduler_.next_time() <= clock_.now_ns()) {
      Scheduler::Action action = scheduler_.pop();
      action();
      continue;
    }
    const int irq = pic_.next_deliverable();
    if (irq < 0) break;
    deliver_irq(uint8_t(irq));
  }
}

void Machine::watch() {
  if (!watchdog_) return;
  const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count();
  if (now - last_watch_ns_ < kWatchSliceNs) return;
  last_watch_ns_ = now;
  watchdog_();
}

void Machine::idle(IdleReason reason) {
  if (reason == IdleReason::kInput) ++input_waits_;
  if (idle_hook_) idle_hook_(reason);
  watch();
  const int64_t next = scheduler_.next_time();
  // Input the hook gave is taken now, before time passes: a scripted key
  // and what the script schedules after it must not arrive together.
  const bool input_waiting = pic_.next_deliverable() >= 0;
  if (!input_waiting && clock_.kind() == ClockKind::kVirtual) {
    if (next != Scheduler::kNever) clock_.wait_until(next);
  } else if (!input_waiting) {
    clock_.wait_until(std::min(next, clock_.now_ns() + kRealIdleSliceNs));
  }
  // The program waits with interrupts enabled, as a BIOS wait does.
  const bool saved = interrupt_flag_;
  interrupt_flag_ = true;
  try {
    pump();
  } catch (...) {
    interrupt_flag_ = saved;
    throw;
  }
  interrupt_flag_ = saved;
}

void Machine::empty_poll(IdleReason reason) {
  if (system_polls_ > 0) return;
  int& polls = empty_polls_[reason == IdleReason::kInput ? 0 : 1];
  if (++polls >= 2) {
    polls = 0;
    idle(reason);
  }
}

void Machine::wait_until(int64_t t_ns) {
  empty_polls_[0] = 0;
  while (clock_.now_ns() < t_ns) {
    if (idle_hook_) idle_hook_(IdleReason::kTime);
    watch();
    clock_.wait_until(
        std::min({scheduler_.next_time(), t_ns,
                  clock_.kind() == ClockKind::kReal ? clock_.now_ns() + kRealIdleSliceNs
                                                    : Scheduler::kNever}));
    const bool saved = interrupt_flag_;
    interrupt_flag_ = true;
    pump();
    interrupt_flag_ = saved;
  }
}

// Block operations. Plain RAM is copied directly; anything that touches a
// claimed window goes byte by byte in ascending order, as the string
// instructions do, so that every access reaches the device.

void Machine::fill8(uint32_t linear, uint8_t value, uint16_t count) {
  if (memory_.is_plain(linear, count)) {
    std::memset(memory_.bytes() + linear, value, count);
    return;
  }
  for (uint32_t i = 0; i < count; ++i) memory_.write8(linear + i, value);
}

void Machine::fill16(uint32_t linear, uint16_t value, uint16_t count) {
  for (uint32_t i = 0; i < count; ++i) memory_.write16(linear + 2 * i, value);
}

void Machine::copy(sys::FarPtr to, sys::FarPtr from, uint16_t count) {
  const uint32_t dst = to.linear();
  const uint32_t src = from.linear();
  // Without overlap in the forward direction a block move gives the same bytes.
  if (uint32_t{to.off} + count <= 0x10000u && uint32_t{from.off} + count <= 0x10000u &&
      memory_.is_plain(dst, count) && memory_.is_plain(src, count) &&
      (dst <= src || dst >= src + count)) {
    std::memmove(memory_.bytes() + dst, memory_.bytes() + src, count);
    return;
  }
  // A move inside a device window (the EGA scrolling through its latches)
  // goes to the device whole.
  const MemoryView& view = memory_.view();
  if (view.window != nullptr && uint32_t{to.off} + count <= 0x10000u &&
      uint32_t{from.off} + count <= 0x10000u && dst - view.window_base < view.window_size &&
      dst + count - view.window_base <= view.window_size &&
      src - view.window_base < view.window_size &&
      src + count - view.window_base <= view.window_size) {
    view.window->window_copy(dst - view.window_base, src - view.window_base, count);
    return;
  }
  for (uint32_t i = 0; i < count; ++i) {
    memory_.write8(to.plus(uint16_t(i)).linear(), memory_.read8(from.plus(uint16_t(i)).linear()));
  }
}

void Machine::read_block(void* to, sys::FarPtr from, uint16_t count) {
  auto* out = static_cast<uint8_t*>(to);
  // Plain RAM with no wrap of the offset nor of the address: one move.
  if (uint32_t{from.off} + count <= 0x10000u && memory_.is_plain(from.linear(), count)) {
    std::memcpy(out, memory_.bytes() + from.linear(), count);
    return;
  }
  for (uint32_t i = 0; i < count; ++i) out[i] = memory_.read8(from.plus(uint16_t(i)).linear());
}

void Machine::write_block(sys::FarPtr to, const void* from, uint16_t count) {
  const auto* in = static_cast<const uint8_t*>(from);
  if (uint32_t{to.off} + count <= 0x10000u && memory_.is_plain(to.linear(), count)) {
    std::memcpy(memory_.bytes() + to.linear(), in, count);
    return;
  }
  for (uint32_t i = 0; i < count; ++i) memory_.write8(to.plus(uint16_t(i)).linear(), in[i]);
}

}  // namespace pc
