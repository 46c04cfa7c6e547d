// The programs that run on the machine in its own process: their table, the
// program whose code runs now, their far data and interrupt entry points. The
// runtime is the sys backend of those programs, on top of the machine's
// hardware; a program started by EXEC as a child process runs under the
// runtime too (through the client link), so that its routines and its end
// are kept here like any other program's.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "pc/runtime/program_end.h"
#include "sys/program.h"
#include "sys/regs.h"
#include "sys_native/backend.h"

namespace pc {

struct ProgramResult {
  int code = 0;
  bool faulted = false;
  std::string fault;
};

// Where interrupt-time work may cut into a program's code. On the PC, a
// timer tick or a key arrives between any two instructions while interrupts
// are enabled; the machine delivers them at its pump points (an INT, an STI,
// a wait), which is what a program's guards must be right for anyway.
// kAnyAccess makes every port and memory access of a program a pump point
// too, and lets a little machine time pass at each, so that the ticks do
// arrive in the middle of a program's work: a test mode
// (KEL_EM_INTERRUPTS=anywhere).
enum class InterruptPoints { kCalls, kAnyAccess };

// The setting of KEL_EM_INTERRUPTS: "anywhere" for kAnyAccess, else kCalls.
InterruptPoints interrupt_points_from_environment();

class ProgramRuntime final : public sys::native::Backend {
 public:
  explicit ProgramRuntime(Machine& machine,
                          InterruptPoints points = interrupt_points_from_environment());
  ~ProgramRuntime() override;
  ProgramRuntime(const ProgramRuntime&) = delete;
  ProgramRuntime& operator=(const ProgramRuntime&) = delete;

  Machine& machine() { return m_; }

  // Runs a program in this process. Its far data is built at far_data_segment
  // (size rounded up to paragraphs); its PSP is at psp_segment. The program
  // ends by returning from main, by end_running_program, or by a machine
  // fault.
  ProgramResult run_program(const sys::ProgramInfo& program, uint16_t psp_segment,
                            uint16_t far_data_segment);
  // Runs a body of code as a program without far data of its own (tests, and
  // programs of the machine's own tools).
  ProgramResult run_function(const std::string& name, const std::function<int()>& body,
                             uint16_t psp_segment, uint16_t far_data_segment = 0,
                             uint16_t far_data_size = 0);
  // Called when a program run by run_function or run_program has ended.
  void set_program_end_hook(std::function<void()> hook) { program_end_hook_ = std::move(hook); }

  // A program that ran as a child process and was killed by a signal.
  struct Killed {
    std::string program;
    int signal = 0;
  };
  void note_killed(std::string program, int signal) {
    killed_.push_back({std::move(program), signal});
  }
  const std::vector<Killed>& killed() const { return killed_; }
  // The programs that a machine fault ended, with the fault.
  const std::vector<std::string>& faulted() const { return faulted_; }

  // The number of the program whose code runs, 0 when none.
  int current_program() const { return code_owner_; }
  // Registers a routine of program `owner`: while it runs, that program's
  // code runs (its far data is the far data); it goes when the program ends.
  sys::FarPtr add_program_routine(int owner, std::string name, RoutineTable::Fn fn);

  // sys::native::Backend
  void int86(uint8_t vector, sys::Regs& regs) override { m_.int86(vector, regs); }
  void call_interrupt_handler(sys::FarPtr handler, sys::Regs& regs) override {
    m_.call_interrupt_handler(handler, regs);
  }
  void set_interrupt_flag(bool enabled) override { m_.set_interrupt_flag(enabled); }
  bool interrupt_flag() const override { return m_.interrupt_flag(); }
  uint8_t in8(uint16_t port) override {
    access();
    return m_.io().read8(port);
  }
  void out8(uint16_t port, uint8_t value) override {
    access();
    m_.io().write8(port, value);
  }
  uint16_t in16(uint16_t port) override {
    access();
    return m_.io().read16(port);
  }
  void out16(uint16_t port, uint16_t value) override {
    access();
    m_.io().write16(port, value);
  }
  uint8_t read8(uint32_t linear) override {
    access();
    return m_.memory().read8(linear);
  }
  void write8(uint32_t linear, uint8_t value) override {
    access();
    m_.memory().write8(linear, value);
  }
  uint16_t read16(uint32_t linear) override {
    access();
    return m_.memory().read16(linear);
  }
  void write16(uint32_t linear, uint16_t value) override {
    access();
    m_.memory().write16(linear, value);
  }
  void fill8(uint32_t linear, uint8_t value, uint16_t count) override {
    access();
    m_.fill8(linear, value, count);
  }
  void fill16(uint32_t linear, uint16_t value, uint16_t count) override {
    access();
    m_.fill16(linear, value, count);
  }
  void copy(sys::FarPtr to, sys::FarPtr from, uint16_t count) override {
    access();
    m_.copy(to, from, count);
  }
  void read_block(void* to, sys::FarPtr from, uint16_t count) override {
    access();
    m_.read_block(to, from, count);
  }
  void write_block(sys::FarPtr to, const void* from, uint16_t count) override {
    access();
    m_.write_block(to, from, count);
  }
  sys::FarPtr entry_address(sys::InterruptHandler handler) override;
  // Guest code that calls it with CALL FAR returns from it by RETF.
  sys::FarPtr far_procedure_address(sys::InterruptHandler handler) override;
  uint8_t* far_data_base() override;
  sys::FarPtr far_data_address() override;
  uint16_t psp_segment() override;
  uint16_t program_paragraphs() override;

 private:
  struct Program {
    int id = 0;
    std::string name;
    uint16_t psp_segment = 0;
    uint16_t far_data_segment = 0;
    uint16_t far_data_size = 0;
    std::vector<std::pair<sys::InterruptHandler, sys::FarPtr>> entries;
    std::vector<std::pair<sys::InterruptHandler, sys::FarPtr>> far_procedures;
  };
  class OwnerScope;

  // A routine of `owner` that runs `body` as that program's code.
  template <class Body>
  sys::FarPtr add_owned_routine(int owner, std::string name, Body body,
                                RoutineEntry entry = RoutineEntry::kInterrupt);
  sys::FarPtr entry_of(sys::InterruptHandler handler, RoutineEntry entry);
  // A program's port or memory access: with kAnyAccess, a pump point after
  // a little machine time.
  void access() {
    if (points_ == InterruptPoints::kAnyAccess) access_point();
  }
  void access_point();
  Program* program_by_id(int id);
  // Makes `id` the program whose code runs.
  void set_code_owner(int id);
  Program& running(const char* what);

  Machine& m_;
  InterruptPoints points_;
  std::function<void()> program_end_hook_;
  std::vector<std::unique_ptr<Program>> programs_;  // running programs, outermost first
  std::vector<Killed> killed_;
  std::vector<std::string> faulted_;
  Program* last_program_ = nullptr;  // the one program_by_id found last
  int next_program_id_ = 1;
  int code_owner_ = RoutineTable::kMachine;  // whose code runs now
  // The fast paths' view of the machine; its far data is the one of the code
  // that runs now, null for the machine's own code.
  sys::native::Target target_;
};

}  // namespace pc
