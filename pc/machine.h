// The simulated IBM PC: one object owns memory, the interrupt table and its
// native routines, the I/O ports, the clock and the devices. It is hardware
// only: the programs that run on it are managed beside it, by the program
// runtime (pc/runtime/).
//
// A software interrupt reads the vector from the interrupt table and runs the
// native routine registered at that address, or the guest code there on the
// processor (pc/cpu/), which runs the DOS programs. Interrupt-time work
// (timer ticks, keyboard input) runs only at pump points, the moments a
// native program issues an interrupt or enables interrupts and the moments
// between two instructions of guest code, and only while the interrupt flag
// is set; so a native routine is never cut in the middle.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "pc/core/call_nesting.h"
#include "pc/core/clock.h"
#include "pc/core/io_bus.h"
#include "pc/core/log.h"
#include "pc/core/memory.h"
#include "pc/core/pic.h"
#include "pc/core/routines.h"
#include "pc/core/scheduler.h"
#include "pc/devices/dot_matrix_printer.h"
#include "pc/devices/printer_fault.h"
#include "pc/video/adapter_kind.h"
#include "sys/regs.h"

namespace pc {

class Cpu;
class VideoAdapter;
class VideoBios;
class Keyboard;
class KeyboardBios;
class Mouse;
class MouseDriver;
class Speaker;
class Printer;
class PrinterBios;
class TimerBios;
class PowerOnBios;
class SystemServicesBios;

// Why a program waits: for input (keyboard, mouse) or for time to pass.
enum class IdleReason { kInput, kTime };

struct MachineConfig {
  AdapterKind adapter = AdapterKind::kVga;
  ClockKind clock = ClockKind::kVirtual;
  bool mouse = true;
  // The file each of LPT1..LPT3 prints into (appended to); empty: no printer
  // on that port.
  std::array<std::string, 3> printer_files = {};
  // How each of those printers fails on purpose, and the head it prints with.
  std::array<PrinterFault, 3> printer_faults = {};
  std::array<PrintHead, 3> printer_heads = {PrintHead::k9Pin, PrintHead::k9Pin, PrintHead::k9Pin};
};

// An interrupt or far call to an address with no routine. It ends the program
// that caused it; the machine carries on.
class MachineFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Machine final {
 public:
  static constexpr int kMaxNesting = kMaxCallNesting;

  explicit Machine(const MachineConfig& config = {});
  ~Machine();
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
  KeyboardBios& keyboard_bios() { return *keyboard_bios_; }
  Mouse& mouse() { return *mouse_; }
  MouseDriver& mouse_driver() { return *mouse_driver_; }
  Speaker& speaker() { return *speaker_; }
  Printer& printer(size_t n) { return *printers_[n]; }
  Cpu& cpu() { return *cpu_; }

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
    if (!interrupt_work_due()) return;
    pump_due();
  }
  // Whether a pump point would find work (whatever the interrupt flag).
  bool interrupt_work_due() const {
    return scheduler_.next_time() <= clock_.now_ns() || pic_.next_deliverable() >= 0;
  }
  // How many hardware interrupts have been taken so far.
  uint64_t interrupts_taken() const { return interrupts_taken_; }
  // The running program waits for something that is not there yet (input, the
  // next tick): runs the idle hook, then lets time pass up to the next event,
  // jumping there in virtual time.
  void idle(IdleReason reason = IdleReason::kInput);
  // A program polled for input or time and got nothing new. Two such polls in
  // a row count as waiting when no interrupt-time work came between them (for
  // input polls, timer ticks do not count, a BIOS wait does): the second one
  // idles, so a polling loop neither burns a core nor, in virtual
  // time, spins without time passing.
  void empty_poll(IdleReason reason = IdleReason::kInput);
  // While one lives, polls are the system's own look (DOS checking for a
  // break at each console call), not a program waiting: they do not count.
  class SystemPolls {
   public:
    explicit SystemPolls(Machine& m) : m_(m) { ++m_.system_polls_; }
    ~SystemPolls() { --m_.system_polls_; }
    SystemPolls(const SystemPolls&) = delete;
    SystemPolls& operator=(const SystemPolls&) = delete;

   private:
    Machine& m_;
  };
  // Lets machine time pass until t_ns with interrupts serviced (a BIOS wait).
  void wait_until(int64_t t_ns);

  // Called whenever the machine idles; a front end or script feeds input here.
  void set_idle_hook(std::function<void(IdleReason)> hook) { idle_hook_ = std::move(hook); }
  // How many times a program has waited for input so far.
  uint64_t input_waits() const { return input_waits_; }

  // The watchdog: called, at most every few milliseconds of wall time, where
  // a program keeps the machine without waiting for input (while it waits for
  // time, while a child process computes or floods the machine with
  // requests), so that a front end stays alive and a run can be ended from
  // outside (the watchdog then ends the running program, as
  // pc::end_running_program does).
  void set_watchdog(std::function<void()> watchdog) { watchdog_ = std::move(watchdog); }
  void watch();

  // Called with each sheet a printer of printer_files prints (port 0..2 for
  // LPT1..LPT3), as it leaves the printer.
  using PageListener = std::function<void(size_t port, const PrintedPage& page)>;
  void set_page_listener(PageListener listener) { page_listener_ = std::move(listener); }
  // The run is over: each printer's sheet in progress comes out.
  void finish_printing();
  // Where a printer of printer_files finds its file, asked when its first
  // byte comes (port 0..2); empty when none can be had, *error saying why.
  // Without it, the file printer_files names.
  using PrinterFileSource = std::function<std::string(size_t port, std::string* error)>;
  void set_printer_file_source(PrinterFileSource source) {
    printer_file_source_ = std::move(source);
  }

  // Raises a machine fault: reported in the log, then the running program ends.
  [[noreturn]] void fault(const std::string& what);
  // The fault of an interrupt (vector_number >= 0) or a far call
  // (vector_number < 0) to an address where no routine and no program is.
  [[noreturn, gnu::cold]] void leads_nowhere(sys::FarPtr target, int vector_number);

  // What the processor does for a program.
  // INT n: a pump point, then the routine at the vector with the frame.
  void int86(uint8_t vector, sys::Regs& regs);
  // Sees every INT n a program issues, with its registers, before it runs
  // (as a debugger's interrupt trace does); interrupts of the hardware and
  // chained handlers are not seen.
  void set_interrupt_listener(std::function<void(uint8_t vector, const sys::Regs& regs)> listener) {
    interrupt_listener_ = std::move(listener);
  }
  // An INT n that guest code issues, for the listener.
  bool has_interrupt_listener() const { return bool(interrupt_listener_); }
  void notify_interrupt(uint8_t vector, const sys::Regs& regs) {
    if (interrupt_listener_) interrupt_listener_(vector, regs);
  }
  // PUSHF + CALL FAR: the routine at `handler` as an interrupt runs it.
  void call_interrupt_handler(sys::FarPtr handler, sys::Regs& regs);
  // CALL FAR: the routine at `procedure` with the caller's interrupt flag,
  // which its RETF leaves as the routine left it; regs.flags is not pushed
  // and not reloaded.
  void call_far(sys::FarPtr procedure, sys::Regs& regs);
  // STI (a pump point) and CLI.
  void set_interrupt_flag(bool enabled);
  bool interrupt_flag() const { return interrupt_flag_; }
  // The flag as it was before a program's code ran, without a pump point.
  void restore_interrupt_flag(bool enabled) { interrupt_flag_ = enabled; }
  // The string instructions with the direction flag clear (REP STOSB, REP
  // STOSW, REP MOVSB), and block moves between far memory and native memory.
  void fill8(uint32_t linear, uint8_t value, uint16_t count);
  void fill16(uint32_t linear, uint16_t value, uint16_t count);
  void copy(sys::FarPtr to, sys::FarPtr from, uint16_t count);
  void read_block(void* to, sys::FarPtr from, uint16_t count);
  void write_block(sys::FarPtr to, const void* from, uint16_t count);

 private:
  void pump_due();

  // INT n or PUSHF/CALL FAR to target: the native routine there runs with the
  // frame, or the guest code there on the processor; FLAGS come back from
  // the frame as IRET reloads them.
  void interrupt(sys::FarPtr target, sys::Regs& regs, int vector_number);
  // One more call nested, for a scope: past kMaxNesting a machine fault.
  class Nesting;
  [[noreturn, gnu::cold]] void nests_too_deep(sys::FarPtr target, int vector_number);
  void deliver_irq(uint8_t irq);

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
  int system_polls_ = 0;
  std::function<void(IdleReason)> idle_hook_;
  std::function<void(uint8_t, const sys::Regs&)> interrupt_listener_;
  uint64_t input_waits_ = 0;
  uint64_t interrupts_taken_ = 0;
  int nesting_ = 0;
  std::function<void()> watchdog_;
  int64_t last_watch_ns_ = 0;  // steady clock
  PageListener page_listener_;
  PrinterFileSource printer_file_source_;

  std::unique_ptr<TimerBios> timer_bios_;
  std::unique_ptr<PowerOnBios> power_on_bios_;
  std::unique_ptr<SystemServicesBios> system_services_bios_;
  std::unique_ptr<VideoAdapter> video_;
  std::unique_ptr<VideoBios> video_bios_;
  std::unique_ptr<Keyboard> keyboard_;
  std::unique_ptr<KeyboardBios> keyboard_bios_;
  std::unique_ptr<Mouse> mouse_;
  std::unique_ptr<MouseDriver> mouse_driver_;
  std::unique_ptr<Speaker> speaker_;
  std::array<std::unique_ptr<Printer>, 3> printers_;
  std::unique_ptr<PrinterBios> printer_bios_;
  std::unique_ptr<Cpu> cpu_;
};

}  // namespace pc
