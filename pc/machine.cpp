#include "pc/machine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "pc/bios/printer_bios.h"
#include "pc/bios/system_bios.h"
#include "pc/bios/timer_bios.h"
#include "pc/bios/video_bios.h"
#include "pc/devices/file_printer_sink.h"
#include "pc/devices/mouse.h"
#include "pc/devices/printer.h"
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

}  // namespace

// Makes `owner` the program whose code runs for the scope's lifetime.
class Machine::OwnerScope {
 public:
  OwnerScope(Machine& m, int owner)
      : m_(m), saved_(m.code_owner_), saved_far_data_(m.far_data_now_) {
    if (owner != RoutineTable::kMachine && owner != m.code_owner_) m.set_code_owner(owner);
  }
  ~OwnerScope() {
    m_.code_owner_ = saved_;
    m_.far_data_now_ = saved_far_data_;
  }
  OwnerScope(const OwnerScope&) = delete;
  OwnerScope& operator=(const OwnerScope&) = delete;

 private:
  Machine& m_;
  int saved_;
  uint8_t* saved_far_data_;
};

Machine::Machine(const MachineConfig& config)
    : config_(config), io_(log_), routines_(memory_), clock_(config.clock) {
  std::memset(memory_.bytes(), 0, kMemorySize);
  io_.attach(0x20, 0x21, &pic_);
  system_bios_ = std::make_unique<SystemBios>(*this);
  system_bios_->install();
  timer_bios_ = std::make_unique<TimerBios>(*this);
  timer_bios_->install();
  video_ = make_video_adapter(config.adapter, *this);
  video_bios_ = std::make_unique<VideoBios>(*this, *video_);
  video_bios_->install();
  keyboard_ = std::make_unique<Keyboard>(*this);
  keyboard_->install();
  mouse_ = std::make_unique<Mouse>(*this);
  mouse_->install();
  speaker_ = std::make_unique<Speaker>(*this);
  speaker_->install();
  for (size_t i = 0; i < printers_.size(); ++i) {
    std::unique_ptr<PrinterSink> sink;
    if (!config.printer_files[i].empty()) {
      sink = std::make_unique<FilePrinterSink>(config.printer_files[i], log_);
    }
    printers_[i] = std::make_unique<Printer>(*this, kLptBases[i], std::move(sink));
    printers_[i]->install();
  }
  printer_bios_ = std::make_unique<PrinterBios>(*this);
  printer_bios_->install();
}

Machine::~Machine() {
  if (sys::current_backend() == this) sys::set_current_backend(nullptr);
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

void Machine::no_routine_at(sys::FarPtr target, int vector_number) {
  if (vector_number >= 0) {
    char text[64];
    std::snprintf(text, sizeof text, "INT %02Xh leads to %s, where no routine is", vector_number,
                  far_text(target).c_str());
    fault(text);
  }
  fault("call to " + far_text(target) + ", where no routine is");
}

void Machine::interrupt(sys::FarPtr target, sys::Regs& regs, int vector_number) {
  const RoutineTable::Routine* routine = routines_.find(target);
  if (routine == nullptr) no_routine_at(target, vector_number);
  // INT / PUSHF pushes FLAGS with the machine's interrupt flag, then clears
  // IF and TF for the handler. The handler works on the caller's registers
  // in place: a copy of the frame would be read back right after the narrow
  // stores that filled it, which the processor cannot forward.
  const bool regs_if = regs.flag(sys::kInterruptFlag);
  regs.set_flag(sys::kInterruptFlag, interrupt_flag_);
  const bool caller_if = interrupt_flag_;
  interrupt_flag_ = false;
  {
    OwnerScope scope(*this, routine->owner);
    try {
      routine->fn(regs);
    } catch (...) {
      interrupt_flag_ = caller_if;
      throw;
    }
  }
  // IRET: FLAGS, IF included, come back from the frame.
  interrupt_flag_ = regs.flag(sys::kInterruptFlag);
  // A hook chains with PUSHF/CALL FAR and often passes its own frame as the
  // registers: the IF bit of that frame is the interrupted code's and must
  // survive the chain, as the frame on a real stack is not touched by it.
  if (vector_number < 0) regs.set_flag(sys::kInterruptFlag, regs_if);
}

void Machine::int86(uint8_t vector_number, sys::Regs& regs) {
  pump();
  interrupt(vector(vector_number), regs, vector_number);
}

void Machine::call_interrupt_handler(sys::FarPtr handler, sys::Regs& regs) {
  interrupt(handler, regs, -1);
}

void Machine::set_interrupt_flag(bool enabled) {
  interrupt_flag_ = enabled;
  if (enabled) pump();
}

void Machine::deliver_irq(uint8_t irq) {
  pic_.acknowledge(irq);
  empty_polls_[0] = empty_polls_[1] = 0;
  // The interrupted code's registers are not known to the machine; what
  // matters is that the handler gets the interrupt flag that was set.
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

void Machine::idle(IdleReason reason) {
  if (idle_hook_) idle_hook_(reason);
  const int64_t next = scheduler_.next_time();
  if (clock_.kind() == ClockKind::kVirtual) {
    if (next != Scheduler::kNever) clock_.wait_until(next);
  } else {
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
  int& polls = empty_polls_[reason == IdleReason::kInput ? 0 : 1];
  if (++polls >= 2) {
    polls = 0;
    idle(reason);
  }
}

void Machine::wait_until(int64_t t_ns) {
  while (clock_.now_ns() < t_ns) {
    if (idle_hook_) idle_hook_(IdleReason::kTime);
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
  const sys::MemoryView& view = memory_.view();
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
  for (uint32_t i = 0; i < count; ++i) out[i] = memory_.read8(from.plus(uint16_t(i)).linear());
}

void Machine::write_block(sys::FarPtr to, const void* from, uint16_t count) {
  const auto* in = static_cast<const uint8_t*>(from);
  for (uint32_t i = 0; i < count; ++i) memory_.write8(to.plus(uint16_t(i)).linear(), in[i]);
}

Machine::Program* Machine::program_by_id(int id) {
  // Asked at every far data access of a program, and mostly for the same one.
  if (last_program_ != nullptr && last_program_->id == id) return last_program_;
  for (auto& p : programs_) {
    if (p->id == id) return last_program_ = p.get();
  }
  return nullptr;
}

void Machine::set_code_owner(int id) {
  code_owner_ = id;
  const Program* p = program_by_id(id);
  far_data_now_ =
      p != nullptr ? memory_.bytes() + sys::FarPtr{0, p->far_data_segment}.linear() : nullptr;
}

int Machine::current_program() const {
  return code_owner_;
}

sys::FarPtr Machine::entry_address(sys::InterruptHandler handler) {
  Program* p = program_by_id(code_owner_);
  if (p == nullptr) fault("an entry address was asked for with no program running");
  for (const auto& [h, at] : p->entries) {
    if (h == handler) return at;
  }
  const sys::FarPtr at = routines_.add(
      p->name + " entry point", [handler](sys::Regs& frame) { handler(frame); }, p->id);
  p->entries.emplace_back(handler, at);
  return at;
}

uint8_t* Machine::far_data_base() {
  if (far_data_now_ == nullptr) fault("far data was asked for with no program running");
  return far_data_now_;
}

sys::FarPtr Machine::far_data_address() {
  Program* p = program_by_id(code_owner_);
  if (p == nullptr) fault("far data was asked for with no program running");
  return sys::FarPtr{0, p->far_data_segment};
}

uint16_t Machine::psp_segment() {
  Program* p = program_by_id(code_owner_);
  if (p == nullptr) fault("the PSP was asked for with no program running");
  return p->psp_segment;
}

uint16_t Machine::program_paragraphs() {
  Program* p = program_by_id(code_owner_);
  if (p == nullptr) fault("the program's size was asked for with no program running");
  return uint16_t(16 + (uint32_t{p->far_data_size} + 15) / 16);
}

void Machine::end_program(int code) {
  throw ProgramEnded{code};
}

ProgramResult Machine::run_program(const sys::ProgramInfo& info, uint16_t psp_segment,
                                   uint16_t far_data_segment) {
  return run_function(
      info.name,
      [&] {
        uint8_t* where = memory_.bytes() + sys::FarPtr{0, far_data_segment}.linear();
        std::memset(where, 0, info.far_data_size);
        info.construct_far_data(where);
        return info.main();
      },
      psp_segment, far_data_segment, info.far_data_size);
}

ProgramResult Machine::run_function(const std::string& name, const std::function<int()>& body,
                                    uint16_t psp_segment, uint16_t far_data_segment,
                                    uint16_t far_data_size) {
  auto program = std::make_unique<Program>();
  program->id = next_program_id_++;
  program->name = name;
  program->psp_segment = psp_segment;
  program->far_data_segment = far_data_segment;
  program->far_data_size = far_data_size;
  const int id = program->id;
  programs_.push_back(std::move(program));

  sys::Backend* const previous_backend = sys::current_backend();
  sys::set_current_backend(this);
  const int saved_owner = code_owner_;
  uint8_t* const saved_far_data = far_data_now_;
  const bool saved_if = interrupt_flag_;
  set_code_owner(id);

  ProgramResult result;
  try {
    result.code = body() & 0xFF;
  } catch (const ProgramEnded& ended) {
    result.code = ended.code & 0xFF;
  } catch (const MachineFault& f) {
    result.faulted = true;
    result.fault = f.what();
    result.code = 0xFF;
    log_.write("program " + name + " ended by a machine fault");
  }

  code_owner_ = saved_owner;
  far_data_now_ = saved_far_data;
  interrupt_flag_ = saved_if;
  sys::set_current_backend(previous_backend);
  routines_.remove_owner(id);
  last_program_ = nullptr;
  programs_.erase(std::remove_if(programs_.begin(), programs_.end(),
                                 [id](const auto& p) { return p->id == id; }),
                  programs_.end());
  if (program_end_hook_) program_end_hook_();
  return result;
}

}  // namespace pc
