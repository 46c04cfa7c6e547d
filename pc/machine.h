// The simulated IBM PC: one object owns memory, the interrupt table and its
// native routines, the I/O ports, the clock and the devices.
//
// Programs are native code. When one runs inside the machine's process the
// machine is its sys backend: a software interrupt reads the vector from the
// interrupt table and runs the native routine registered at that address.
// Interrupt-time work (timer ticks, keyboard input) runs only at pump points,
// the moments a program issues an interrupt or enables interrupts, and only
// while the interrupt flag is set; so a routine is never cut in the middle.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "pc/core/clock.h"
#include "pc/core/io_bus.h"
#include "pc/core/log.h"
#include "pc/core/memory.h"
#include "pc/core/pic.h"
#include "pc/core/routines.h"
#include "pc/core/scheduler.h"
#include "pc/video/adapter_kind.h"
#include "sys/native_backend.h"
#include "sys/program.h"
#include "sys/regs.h"

namespace pc {

class VideoAdapter;
class VideoBios;
class Keyboard;
class Mouse;
class Speaker;
class Printer;
class PrinterBios;
class TimerBios;
class SystemBios;

// Why a program waits: for input (keyboard, mouse) or for time to pass.
enum class IdleReason { kInput, kTime };

struct MachineConfig {
  AdapterKind adapter = AdapterKind::kVga;
  ClockKind clock = ClockKind::kVirtual;
  bool mouse = true;
  // The file each of LPT1..LPT3 prints into (appended to); empty: no printer
  // on that port.
  std::array<std::string, 3> printer_files = {};
};

// An interrupt or far call to an address with no routine. It ends the program
// that caused it; the machine carries on.
class MachineFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Thrown to end the running in-process program with a return code (what DOS
// function 4Ch does); caught where the machine started the program.
struct ProgramEnded {
  int code;
};

struct ProgramResult {
  int code = 0;
  bool faulted = false;
  std::string fault;
};

class Machine final : public sys::Backend {
 public:
  explicit Machine(const MachineConfig& config = {});
  ~Machine() override;
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  const MachineConfig& config() const { return config_; }
  Memory& memory() { return memory_; }
  IoBus& io() { return io_; }
  RoutineTable& routines() { return routines_; }
  Clock& clock() { return clock_; }
  Scheduler& scheduler() { return scheduler_; }
  Pic& pic() { return pic_; }
  Log& log() { return log_; }
  VideoAdapter& video() { return *video_; }
  Keyboard& keyboard() { return *keyboard_; }
  Mouse& mouse() { return *mouse_; }
  Speaker& speaker() { return *speaker_; }
  Printer& printer(size_t n) { return *printers_[n]; }

  // The interrupt table.
  sys::FarPtr vector(uint8_t n) const;
  void set_vector(uint8_t n, sys::FarPtr target);

  // Registers a native routine of the machine and returns its far address.
  sys::FarPtr add_routine(std::string name, RoutineTable::Fn fn) {
    return routines_.add(std::move(name), std::move(fn), RoutineTable::kMachine);
  }

  // A pump point: runs the events that are due and delivers the hardware
  // interrupts that are pending, while the interrupt flag is set.
  void pump() {
    // At most pump points nothing is due: that answer is worked out inline.
    if (!interrupt_flag_) return;
    if (scheduler_.next_time() > clock_.now_ns() && pic_.next_deliverable() < 0) return;
    pump_due();
  }
  // The running program waits for something that is not there yet (input, the
  // next tick): runs the idle hook, then lets time pass up to the next event,
  // jumping there in virtual time.
  void idle(IdleReason reason = IdleReason::kInput);
  // A program polled for input or time and got nothing new. Two such polls in
  // a row with no interrupt-time work between them count as waiting: the
  // second one idles, so a polling loop neither burns a core nor, in virtual
  // time, spins without time passing.
  void empty_poll(IdleReason reason = IdleReason::kInput);
  // Lets machine time pass until t_ns with interrupts serviced (a BIOS wait).
  void wait_until(int64_t t_ns);

  // Called when a program run by run_function or run_program has ended.
  void set_program_end_hook(std::function<void()> hook) { program_end_hook_ = std::move(hook); }
  // Called whenever the machine idles; a front end or script feeds input here.
  void set_idle_hook(std::function<void(IdleReason)> hook) { idle_hook_ = std::move(hook); }

  // Runs a program in this process. Its far data is built at far_data_segment
  // (size rounded up to paragraphs); its PSP is at psp_segment. The program
  // ends by returning from main, by ProgramEnded, or by a machine fault.
  ProgramResult run_program(const sys::ProgramInfo& program, uint16_t psp_segment,
                            uint16_t far_data_segment);
  // Runs a body of code as a program without far data of its own (tests, and
  // programs of the machine's own tools).
  ProgramResult run_function(const std::string& name, const std::function<int()>& body,
                             uint16_t psp_segment, uint16_t far_data_segment = 0,
                             uint16_t far_data_size = 0);
  // Ends the running in-process program with a return code. Never returns.
  [[noreturn]] void end_program(int code);
  // The owner number of the running program, RoutineTable::kMachine if none.
  int current_program() const;

  // Raises a machine fault: reported in the log, then the running program ends.
  [[noreturn]] void fault(const std::string& what);

  // sys::Backend
  void int86(uint8_t vector, sys::Regs& regs) override;
  void call_interrupt_handler(sys::FarPtr handler, sys::Regs& regs) override;
  void set_interrupt_flag(bool enabled) override;
  bool interrupt_flag() const override { return interrupt_flag_; }
  uint8_t in8(uint16_t port) override { return io_.read8(port); }
  void out8(uint16_t port, uint8_t value) override { io_.write8(port, value); }
  uint16_t in16(uint16_t port) override { return io_.read16(port); }
  void out16(uint16_t port, uint16_t value) override { io_.write16(port, value); }
  uint8_t read8(uint32_t linear) override { return memory_.read8(linear); }
  void write8(uint32_t linear, uint8_t value) override { memory_.write8(linear, value); }
  uint16_t read16(uint32_t linear) override { return memory_.read16(linear); }
  void write16(uint32_t linear, uint16_t value) override { memory_.write16(linear, value); }
  void fill8(uint32_t linear, uint8_t value, uint16_t count) override;
  void fill16(uint32_t linear, uint16_t value, uint16_t count) override;
  void copy(sys::FarPtr to, sys::FarPtr from, uint16_t count) override;
  void read_block(void* to, sys::FarPtr from, uint16_t count) override;
  void write_block(sys::FarPtr to, const void* from, uint16_t count) override;
  sys::FarPtr entry_address(sys::InterruptHandler handler) override;
  uint8_t* far_data_base() override;
  sys::FarPtr far_data_address() override;
  uint16_t psp_segment() override;
  uint16_t program_paragraphs() override;
  const sys::PortView* port_view() override { return &io_.view(); }
  const sys::MemoryView* memory_view() override { return &memory_.view(); }
  uint8_t* const* far_data_slot() override { return &far_data_now_; }

 private:
  struct Program {
    int id = 0;
    std::string name;
    uint16_t psp_segment = 0;
    uint16_t far_data_segment = 0;
    uint16_t far_data_size = 0;
    std::vector<std::pair<sys::InterruptHandler, sys::FarPtr>> entries;
  };
  class OwnerScope;

  void pump_due();

  // INT n or PUSHF/CALL FAR to target: the native routine there runs with the
  // frame; FLAGS come back from the frame as IRET reloads them.
  void interrupt(sys::FarPtr target, sys::Regs& regs, int vector_number);
  [[noreturn, gnu::cold]] void no_routine_at(sys::FarPtr target, int vector_number);
  void deliver_irq(uint8_t irq);
  Program* program_by_id(int id);
  // Makes `id` the program whose code runs (the machine's own code runs on
  // behalf of whoever called it).
  void set_code_owner(int id);

  MachineConfig config_;
  Log log_;
  Memory memory_;
  IoBus io_;
  RoutineTable routines_;
  Clock clock_;
  Scheduler scheduler_;
  Pic pic_;
  bool interrupt_flag_ = true;
  int empty_polls_[2] = {0, 0};  // by IdleReason
  std::function<void(IdleReason)> idle_hook_;
  std::function<void()> program_end_hook_;

  std::vector<std::unique_ptr<Program>> programs_;  // running programs, outermost first
  Program* last_program_ = nullptr;                 // the one program_by_id found last
  int next_program_id_ = 1;
  int code_owner_ = RoutineTable::kMachine;  // whose code runs now
  uint8_t* far_data_now_ = nullptr;          // its far data; null for the machine

  std::unique_ptr<TimerBios> timer_bios_;
  std::unique_ptr<SystemBios> system_bios_;
  std::unique_ptr<VideoAdapter> video_;
  std::unique_ptr<VideoBios> video_bios_;
  std::unique_ptr<Keyboard> keyboard_;
  std::unique_ptr<Mouse> mouse_;
  std::unique_ptr<Speaker> speaker_;
  std::array<std::unique_ptr<Printer>, 3> printers_;
  std::unique_ptr<PrinterBios> printer_bios_;
};

}  // namespace pc
