// Programs: EXEC (4Bh), their ending (00h, 4Ch, INT 20h, Ctrl+C, a critical
// error's abort) and its return code (4Dh), and the first program's start.
#include <cstdio>
#include <stdexcept>

#include "pc/dos/dos.h"
#include "pc/dos/dos_error.h"
#include "pc/dos/environment.h"
#include "pc/dos/fcb_name_parser.h"
#include "pc/dos/guest_memory.h"
#include "pc/dos/psp.h"
#include "pc/machine.h"
#include "pc/runtime/program_end.h"

namespace pc {

namespace psp = dos::psp;

namespace {

// The EXEC parameter block of function 4Bh AL=0.
constexpr uint16_t kBlockEnvironment = 0x00;
constexpr uint16_t kBlockCommandTail = 0x02;
constexpr uint16_t kBlockFcb1 = 0x06;
constexpr uint16_t kBlockFcb2 = 0x0A;
// DOS copies the drive, name and extension of each FCB.
constexpr uint32_t kFcbCopiedBytes = 12;
constexpr uint8_t kExecLoadAndExecute = 0x00;

uint16_t paragraphs_for(size_t bytes) {
  return uint16_t((bytes + 15) / 16);
}

// The name an MCB shows for a program: its file name without the extension.
std::string program_name(const std::string& dos_path) {
  std::string name = dos_path.substr(dos_path.find_last_of("\\:") + 1);
  return name.substr(0, name.find('.'));
}

}  // namespace

void Dos::exec(sys::Regs& f) {
  if (f.al() != kExecLoadAndExecute) {
    char text[64];
    std::snprintf(text, sizeof text, "INT 21h EXEC function 4B%02Xh is not provided", f.al());
    machine_.log().write_once(text, text);
    return fail(f, dos::kErrorInvalidFunction);
  }
  Memory& memory = machine_.memory();
  const std::string name = dos::read_asciiz(memory, {f.dx, f.ds});
  const dos::Drive::Resolved r = drive_.resolve(name);
  const auto refuse = [&](uint16_t error) {
    if (exec_failure_listener_) exec_failure_listener_({name, r.host, error});
    fail(f, error);
  };
  if (r.error != 0) return refuse(r.error);
  if (r.device != dos::Device::kNone || !r.exists || r.is_directory) {
    return refuse(dos::kErrorFileNotFound);
  }
  if (!launcher_.is_program(r.host.string())) return refuse(dos::kErrorBadFormat);

  const sys::FarPtr block{f.bx, f.es};
  uint16_t environment = memory.read16(block.plus(kBlockEnvironment).linear());
  if (environment == 0)
    environment = memory.read16(psp::at(current_psp_, psp::kPspEnvironment).linear());

  ProgramStart start;
  start.host_path = r.host.string();
  start.dos_path = r.dos_path;
  if (environment == 0) {
    start.environment_strings = dos::environment::from_strings({});
  } else {
    std::optional<std::vector<uint8_t>> strings =
        dos::environment::read_strings(memory, environment);
    if (!strings) return fail(f, dos::kErrorBadEnvironment);
    start.environment_strings = std::move(*strings);
  }
  start.command_tail = dos::read_bytes(
      memory, dos::read_far_pointer(memory, block.plus(kBlockCommandTail)), psp::kCommandTailBytes);
  start.fcb1 = dos::read_bytes(memory, dos::read_far_pointer(memory, block.plus(kBlockFcb1)),
                               kFcbCopiedBytes);
  start.fcb2 = dos::read_bytes(memory, dos::read_far_pointer(memory, block.plus(kBlockFcb2)),
                               kFcbCopiedBytes);

  const LaunchResult result = launch(launcher_, start);
  if (result.dos_error != 0) return refuse(result.dos_error);
  succeed(f);
}

LaunchResult Dos::start_program(ProgramLauncher& launcher, const std::string& host_path,
                                const std::string& dos_path, const std::string& command_tail,
                                const std::vector<std::string>& environment) {
  if (command_tail.size() > psp::kCommandTailMaxLength) {
    throw std::invalid_argument("a command tail holds at most 126 characters");
  }
  // The file need not exist: the launcher alone knows what it can run.
  if (!launcher.is_program(host_path)) return {dos::kErrorBadFormat};

  ProgramStart start;
  start.host_path = host_path;
  start.dos_path = dos_path;
  start.environment_strings = dos::environment::from_strings(environment);
  if (start.environment_strings.size() > dos::environment::kEnvironmentMaxBytes) {
    return {dos::kErrorBadEnvironment};
  }
  start.command_tail.assign(psp::kCommandTailBytes, 0);
  start.command_tail[0] = uint8_t(command_tail.size());
  std::copy(command_tail.begin(), command_tail.end(), start.command_tail.begin() + 1);
  start.command_tail[command_tail.size() + 1] = psp::kCommandTailEnd;
  return launch(launcher, start);
}

LaunchResult Dos::launch(ProgramLauncher& launcher, const ProgramStart& start) {
  Memory& memory = machine_.memory();
  const uint16_t parent = current_psp_;
  const std::vector<uint8_t> env_block =
      dos::environment::for_program(start.environment_strings, start.dos_path);

  // The environment first, then the largest block left for the PSP and the
  // program, as DOS loads an EXE that asks for all the memory there is.
  const dos::MemoryArena::Result env = arena_.allocate(paragraphs_for(env_block.size()), parent);
  if (env.error != 0) return {env.error};
  const dos::MemoryArena::Result largest = arena_.largest_free();
  if (largest.error != 0 || largest.paragraphs < psp::kParagraphs) {
    arena_.release(env.segment);
    return {largest.error != 0 ? largest.error : uint16_t(dos::kErrorNotEnoughMemory)};
  }
  const dos::MemoryArena::Result block = arena_.allocate(largest.paragraphs, parent);
  const uint16_t child = block.segment;
  arena_.set_owner(env.segment, child);
  arena_.set_owner(child, child);
  arena_.set_name(child, program_name(start.dos_path));
  dos::write_bytes(memory, sys::FarPtr{0, env.segment}, env_block);

  psp::Fields fields;
  fields.memory_top = uint16_t(child + block.paragraphs);
  fields.terminate_address = terminate_address_;
  fields.break_address = machine_.vector(0x23);
  fields.critical_address = machine_.vector(0x24);
  fields.parent = parent;
  fields.environment = env.segment;
  psp::build(memory, child, fields);
  dos::write_bytes(memory, psp::at(child, psp::kPspCommandTail), start.command_tail);
  if (start.fcb1.empty()) {
    // A program started by DOS itself gets its first two arguments as FCBs,
    // as the command interpreter parses them.
    const uint32_t drives = 1u << (drive_.number() - 1);
    const dos::FcbParseResult first = dos::parse_fcb_name(
        memory, psp::at(child, psp::kPspCommandTail + 1), psp::at(child, psp::kPspFcb1), 1, drives);
    dos::parse_fcb_name(memory, psp::at(child, first.si), psp::at(child, psp::kPspFcb2), 1, drives);
  } else {
    dos::write_bytes(memory, psp::at(child, psp::kPspFcb1), start.fcb1);
    dos::write_bytes(memory, psp::at(child, psp::kPspFcb2), start.fcb2);
  }

  // The child inherits the parent's handles but those opened not to be.
  const psp::JobFileTable parent_files(memory, parent);
  psp::JobFileTable child_files(memory, child);
  for (uint16_t h = 0; h < psp::kJftEntries; ++h) {
    const uint8_t entry = parent_files.get(h);
    const dos::OpenFile* file = entry == psp::kUnusedHandle ? nullptr : files_.get(entry);
    if (file == nullptr || !file->inheritable()) continue;
    child_files.set(h, entry);
    files_.retain(entry);
  }

  const sys::FarPtr parent_dta = dta_;
  machine_.set_vector(0x22, terminate_address_);
  current_psp_ = child;
  dta_ = psp::at(child, psp::kPspCommandTail);
  ending_ = {};

  // The name a person knows the program by: its file's own spelling where
  // it is a file of the drive, its DOS name otherwise.
  const std::string& shown = start.host_path.rfind('<', 0) == 0 ? start.dos_path : start.host_path;
  running_.push_back(shown.substr(shown.find_last_of("\\/") + 1));
  LaunchResult result;
  try {
    result = launcher.run(start.host_path, child, block.paragraphs);
  } catch (...) {
    running_.pop_back();
    end_child(child, parent);
    dta_ = parent_dta;
    throw;
  }
  running_.pop_back();
  if (result.dos_error == 0) {
    if (ending_.recorded && ending_.psp == child) {
      result.return_code = ending_.code;
      result.termination = ending_.type;
    }
    last_code_ = result.return_code;
    last_termination_ = result.termination;
  }
  ending_ = {};
  end_child(child, parent);
  dta_ = parent_dta;
  return result.dos_error != 0 ? LaunchResult{result.dos_error} : result;
}

// What DOS does when a program ends: its handles closed, its memory freed,
// the vectors it may have changed restored from its PSP, its parent current.
void Dos::end_child(uint16_t child, uint16_t parent) {
  Memory& memory = machine_.memory();
  close_all_handles(child);
  if (arena_.release_owned_by(child) != 0) {
    machine_.log().write_once("dos arena destroyed", "DOS: the memory arena is destroyed");
  }
  machine_.set_vector(0x22,
                      dos::read_far_pointer(memory, psp::at(child, psp::kPspTerminateAddress)));
  machine_.set_vector(0x23, dos::read_far_pointer(memory, psp::at(child, psp::kPspBreakAddress)));
  machine_.set_vector(0x24,
                      dos::read_far_pointer(memory, psp::at(child, psp::kPspCriticalAddress)));
  current_psp_ = parent;
}

void Dos::close_all_handles(uint16_t psp_segment) {
  psp::JobFileTable files(machine_.memory(), psp_segment);
  const uint16_t n = files.size();
  for (uint16_t h = 0; h < n; ++h) {
    const uint8_t entry = files.get(h);
    if (entry == psp::kUnusedHandle) continue;
    files.set(h, psp::kUnusedHandle);
    files_.release(entry);
  }
}

void Dos::terminate(uint8_t code, Termination type) {
  ending_ = {true, current_psp_, code, uint8_t(type)};
  end_running_program(code);
}

// Function 4Dh: the code and the way the last child ended; read once.
void Dos::return_code(sys::Regs& f) {
  f.al() = last_code_;
  f.ah() = last_termination_;
  last_code_ = 0;
  last_termination_ = kNormal;
  succeed(f);
}

}  // namespace pc
