/*
 * Runs programs inside the machine's process and keeps track of whose code is executing.
 * run_function enters a program in the table, makes this runtime the current sys target, runs the
 * body and turns its end or fault into a result before removing what the program registered.
 * code_owner_ and target_.far_data change together: an OwnerScope switches both around a program's
 * body and around each routine it owns, then puts them back. Calls that need the current program
 * look it up by code_owner_ and raise a machine fault when there is none.
 */
#include "pc/runtime/program_runtime.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace pc {

// Makes `owner` the program whose code runs for the scope's lifetime.
class ProgramRuntime::OwnerScope {
 public:
  // Both values are saved even if nothing changes, so the destructor can restore them without a
  // lookup. For kMachine the current owner stays in place.
  OwnerScope(ProgramRuntime& r, int owner)
      : r_(r), saved_(r.code_owner_), saved_far_data_(r.target_.far_data) {
    if (owner != RoutineTable::kMachine && owner != r.code_owner_) r.set_code_owner(owner);
  }
  // Runs during unwinding too, so a ProgramEnded thrown inside a routine still gives the
  // interrupted program its far data back.
  ~OwnerScope() {
    r_.code_owner_ = saved_;
    r_.target_.far_data = saved_far_data_;
  }
  OwnerScope(const OwnerScope&) = delete;
  OwnerScope& operator=(const OwnerScope&) = delete;

 private:
  ProgramRuntime& r_;
  int saved_;
  uint8_t* saved_far_data_;
};

namespace {
// What one port or memory access costs a 386 at 16 MHz, roughly, with the code
// around it: at kAnyAccess a timer tick then falls every ~27,000 accesses.
constexpr int64_t kAccessNs = 2'000;
}  // namespace

// The match is exact: an unset variable or any other spelling gives kCalls.
InterruptPoints interrupt_points_from_environment() {
  const char* setting = std::getenv("KEL_EM_INTERRUPTS");
  return setting != nullptr && std::strcmp(setting, "anywhere") == 0 ? InterruptPoints::kAnyAccess
                                                                     : InterruptPoints::kCalls;
}

// With kAnyAccess the fast paths are off: every access comes through here.
ProgramRuntime::ProgramRuntime(Machine& machine, InterruptPoints points)
    : m_(machine),
      points_(points),
      target_{this, points == InterruptPoints::kCalls ? &machine.io().view() : nullptr,
              points == InterruptPoints::kCalls ? &machine.memory().view() : nullptr, nullptr} {}

// Time moves before the pump, so an event that falls due within this step is delivered at this
// access: at 10,000 ns the clock goes to 12,000 first. With interrupts disabled virtual time still
// passes, but pump delivers nothing.
void ProgramRuntime::access_point() {
  if (m_.clock().kind() == ClockKind::kVirtual) {
    m_.clock().wait_until(m_.clock().now_ns() + kAccessNs);
  }
  m_.pump();
}

ProgramRuntime::~ProgramRuntime() {
  // Another runtime's target may be the current one, and that must stay.
  if (sys::native::current_target() == &target_) sys::native::set_current_target(nullptr);
}

// Gives null for an id not in the table. The cached pointer survives growth of programs_ because
// each Program is held by unique_ptr, but it must be cleared before its program is erased.
ProgramRuntime::Program* ProgramRuntime::program_by_id(int id) {
  // Asked at every owner change, and mostly for the same program.
  if (last_program_ != nullptr && last_program_->id == id) return last_program_;
  for (auto& p : programs_) {
    if (p->id == id) return last_program_ = p.get();
  }
  return nullptr;
}

void ProgramRuntime::set_code_owner(int id) {
  code_owner_ = id;
  const Program* p = program_by_id(id);
  // A host pointer into machine memory: segment 2000h becomes offset 20000h. It is null only when
  // the id has no program.
  target_.far_data =
      p != nullptr ? m_.memory().bytes() + sys::FarPtr{0, p->far_data_segment}.linear() : nullptr;
}

ProgramRuntime::Program& ProgramRuntime::running(const char* what) {
  Program* p = program_by_id(code_owner_);
  // fault does not return, so the dereference below has a program.
  if (p == nullptr) m_.fault(std::string(what) + " was asked for with no program running");
  return *p;
}

// The scope is entered at each call, so a handler that one program hooked sees its own far data
// even when it interrupts another program. Registering under the owner lets run_function remove
// the routine when that program ends.
template <class Body>
sys::FarPtr ProgramRuntime::add_owned_routine(int owner, std::string name, Body body,
                                              RoutineEntry entry) {
  return m_.routines().add(
      std::move(name),
      [this, owner, body = std::move(body)](sys::Regs& frame) {
        OwnerScope scope(*this, owner);
        body(frame);
      },
      owner, entry);
}

sys::FarPtr ProgramRuntime::add_program_routine(int owner, std::string name, RoutineTable::Fn fn) {
  return add_owned_routine(owner, std::move(name), std::move(fn));
}

// Asking twice for the same handler returns the same address instead of registering another
// routine. The two kinds have separate lists because one handler may be wanted as both, and an
// interrupt entry and a far procedure return differently.
sys::FarPtr ProgramRuntime::entry_of(sys::InterruptHandler handler, RoutineEntry entry) {
  Program& p = running("an entry address");
  const bool far = entry == RoutineEntry::kFarProcedure;
  auto& known = far ? p.far_procedures : p.entries;
  for (const auto& [h, at] : known) {
    if (h == handler) return at;
  }
  const sys::FarPtr at = add_owned_routine(
      p.id, p.name + (far ? " far procedure" : " entry point"),
      [handler](sys::Regs& frame) { handler(frame); }, entry);
  known.emplace_back(handler, at);
  return at;
}

sys::FarPtr ProgramRuntime::entry_address(sys::InterruptHandler handler) {
  return entry_of(handler, RoutineEntry::kInterrupt);
}

sys::FarPtr ProgramRuntime::far_procedure_address(sys::InterruptHandler handler) {
  return entry_of(handler, RoutineEntry::kFarProcedure);
}

uint8_t* ProgramRuntime::far_data_base() {
  if (target_.far_data == nullptr) m_.fault("far data was asked for with no program running");
  return target_.far_data;
}

sys::FarPtr ProgramRuntime::far_data_address() {
  return sys::FarPtr{0, running("far data").far_data_segment};
}

uint16_t ProgramRuntime::psp_segment() {
  return running("the PSP").psp_segment;
}

uint16_t ProgramRuntime::program_paragraphs() {
  // The PSP takes 16 paragraphs and the far data is rounded up: 100 bytes need 7, making 23 in
  // all.
  return uint16_t(16 + (uint32_t{running("the program's size").far_data_size} + 15) / 16);
}

ProgramResult ProgramRuntime::run_program(const sys::ProgramInfo& info, uint16_t psp_segment,
                                          uint16_t far_data_segment) {
  return run_function(
      info.name,
      [&] {
        // This happens inside the body, so the program is already current while its far data is
        // built, and a fault there ends it like one in main. Zeroing must come before
        // construction, which would otherwise be wiped.
        uint8_t* where = m_.memory().bytes() + sys::FarPtr{0, far_data_segment}.linear();
        std::memset(where, 0, info.far_data_size);
        info.construct_far_data(where);
        return info.main();
      },
      psp_segment, far_data_segment, info.far_data_size);
}

ProgramResult ProgramRuntime::run_function(const std::string& name,
                                           const std::function<int()>& body, uint16_t psp_segment,
                                           uint16_t far_data_segment, uint16_t far_data_size) {
  auto program = std::make_unique<Program>();
  program->id = next_program_id_++;
  program->name = name;
  program->psp_segment = psp_segment;
  program->far_data_segment = far_data_segment;
  program->far_data_size = far_data_size;
  const int id = program->id;
  programs_.push_back(std::move(program));

  // Programs nest: a parent that started this one gets its own target back afterwards.
  const sys::native::Target* const previous_target = sys::native::current_target();
  sys::native::set_current_target(&target_);
  const bool saved_if = m_.interrupt_flag();

  ProgramResult result;
  {
    // The inner block ends the scope before the cleanup below, so the caller is the owner again by
    // the time this program is removed.
    OwnerScope scope(*this, id);
    try {
      // Only the low byte survives, as with a DOS return code: 259 becomes 3 and -1 becomes 255.
      result.code = body() & 0xFF;
    } catch (const ProgramEnded& ended) {
      result.code = ended.code & 0xFF;
    } catch (const MachineFault& f) {
      result.faulted = true;
      result.fault = f.what();
      result.code = 0xFF;
      faulted_.push_back(name + ": " + result.fault);
      m_.log().write("program " + name + " ended by a machine fault");
    }
  }

  // A program that ends with interrupts disabled does not leave them so for its caller.
  m_.restore_interrupt_flag(saved_if);
  sys::native::set_current_target(previous_target);
  m_.routines().remove_owner(id, name);
  // The cache may point at the program erased next.
  last_program_ = nullptr;
  programs_.erase(std::remove_if(programs_.begin(), programs_.end(),
                                 [id](const auto& p) { return p->id == id; }),
                  programs_.end());
  // Called last, when the program's routines and table entry are already gone.
  if (program_end_hook_) program_end_hook_();
  return result;
}

}  // namespace pc
