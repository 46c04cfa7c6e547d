/*
 * Starts a DOS program from a host file and reports either its return code or the DOS error that
 * kept it from starting. The image is loaded into the block the caller supplies, the start
 * registers are set, and the processor executes it as the body of a run_function call. While that
 * call lasts, the PSP segment stands in running_, and the callback given to the processor accepts
 * addresses in memory blocks which that PSP owns.
 */
#include "pc/runtime/guest_launcher.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "pc/cpu/cpu.h"
#include "pc/dos/dos.h"
#include "pc/dos/dos_error.h"
#include "pc/dos/program_image.h"
#include "pc/dos/psp.h"
#include "pc/runtime/program_runtime.h"

namespace pc {

namespace {

// No DOS program is larger than the memory it would load into.
constexpr std::uintmax_t kMaxFileBytes = kMemorySize;

// A file that cannot be opened gives an empty vector, not an error. With a limit of 10000, a
// 5000-byte file takes two reads, 4096 bytes and then 904; the second fails at end of file, but
// gcount still counts its bytes, so they are kept.
std::vector<uint8_t> read_file(const std::string& path, size_t limit) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes;
  char buffer[4096];
  while (in && bytes.size() < limit) {
    in.read(buffer, std::streamsize(std::min(sizeof buffer, limit - bytes.size())));
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
  }
  return bytes;
}

// AL and AH at a program's start: 00h when the drive of the first (second)
// FCB is one that exists, FFh when not.
uint16_t fcb_drives_valid(Memory& memory, uint16_t psp_segment) {
  // Drive byte 0 means the default drive and 1 means A:, so the only other number accepted is that
  // of kDriveLetter.
  const auto valid = [&](uint16_t fcb) {
    const uint8_t drive = memory.read8(sys::FarPtr{fcb, psp_segment}.linear());
    return drive == 0 || drive == Dos::kDriveLetter - 'A' + 1;
  };
  // A valid first drive with an invalid second one gives FF00h.
  return uint16_t((valid(dos::psp::kPspFcb1) ? 0x00 : 0xFF) |
                  (valid(dos::psp::kPspFcb2) ? 0x0000 : 0xFF00));
}

}  // namespace

GuestLauncher::GuestLauncher(ProgramRuntime& runtime)
    : runtime_(runtime), arena_(runtime.machine().memory(), Dos::kFirstMcb, Dos::kArenaEnd) {
  // The callback captures this, so it must be taken out before the launcher goes; the destructor
  // does that, which needs the runtime to be still alive.
  runtime.machine().cpu().set_guest_code([this](uint32_t linear) { return is_guest_code(linear); });
}

GuestLauncher::~GuestLauncher() {
  runtime_.machine().cpu().set_guest_code(nullptr);
}

bool GuestLauncher::is_guest_code(uint32_t linear) const {
  if (running_.empty()) return false;
  const uint16_t owner = arena_.owner_at(linear);
  // Searching the whole list, not just its last entry, keeps a guest parent's memory valid while
  // its child runs.
  return owner != dos::MemoryArena::kFreeOwner &&
         std::find(running_.begin(), running_.end(), owner) != running_.end();
}

bool GuestLauncher::is_program(const std::string& host_path) {
  const dos::ProgramKind kind = dos::program_kind(read_file(host_path, 4));
  return kind == dos::ProgramKind::kCom || kind == dos::ProgramKind::kMz;
}

LaunchResult GuestLauncher::run(const std::string& host_path, uint16_t psp_segment,
                                uint16_t block_paragraphs) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(host_path, ec);
  LaunchResult refused;
  if (ec || size > kMaxFileBytes) {
    refused.dos_error =
        ec ? uint16_t(dos::kErrorFileNotFound) : uint16_t(dos::kErrorNotEnoughMemory);
    return refused;
  }
  Machine& m = runtime_.machine();
  const dos::LoadedProgram p = dos::load_program(m.memory(), read_file(host_path, kMaxFileBytes),
                                                 psp_segment, block_paragraphs);
  if (p.error != 0) {
    refused.dos_error = p.error;
    return refused;
  }
  // An executable whose header asks for less than the block keeps less, as
  // DOS leaves it.
  if (p.block_paragraphs < block_paragraphs) {
    arena_.resize(psp_segment, p.block_paragraphs, psp_segment);
    // The PSP holds the first segment past the block and must agree with the resized block: a PSP
    // at 1000h keeping 200h paragraphs gives 1200h.
    m.memory().write16(sys::FarPtr{dos::psp::kPspMemoryTop, psp_segment}.linear(),
                       uint16_t(psp_segment + p.block_paragraphs));
  }

  Cpu::ProgramStart start;
  start.entry = p.entry;
  start.stack = p.stack;
  start.ds = psp_segment;
  start.es = psp_segment;
  start.ax = fcb_drives_valid(m.memory(), psp_segment);
  start.dx = psp_segment;
  // Pushed only after the last early return, so a refused program leaves no entry behind.
  running_.push_back(psp_segment);
  const std::string name = std::filesystem::path(host_path).filename().string();
  ProgramResult result;
  try {
    result = runtime_.run_function(
        name,
        [&] {
          m.cpu().run_program(start);
          return 0;
        },
        psp_segment);
  } catch (...) {
    // run_function turns a program's end and a machine fault into a result; any other exception
    // comes through here, and a PSP left in the list would keep its memory counted as guest code.
    running_.pop_back();
    throw;
  }
  running_.pop_back();
  LaunchResult launched;
  // A program ended by a machine fault arrives here with code FFh.
  launched.return_code = uint8_t(result.code);
  return launched;
}

}  // namespace pc
