// Any bytes as a .COM program on the machine's processor, with DOS and the
// BIOS to call: whatever the code does (jumps anywhere, scribbles over the
// interrupt table and the routine segment, loops, halts, faults), the
// machine ends it cleanly, never reads or writes outside itself, and can run
// the next program.
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "pc/cpu/cpu.h"
#include "pc/dos/dos.h"
#include "pc/machine.h"
#include "pc/runtime/guest_launcher.h"
#include "pc/runtime/program_end.h"
#include "pc/runtime/program_runtime.h"

namespace {

namespace fs = std::filesystem;

// A program may run this many instructions, or this long (a loop of slow
// DOS calls runs few), then it is ended as the watchdog ends a runaway one.
constexpr uint64_t kInstructionBudget = 200'000;
constexpr auto kTimeBudget = std::chrono::milliseconds(200);

const fs::path& drive() {
  static const fs::path dir = [] {
    const fs::path d = fs::temp_directory_path() / ("guest_code_fuzz_" + std::to_string(getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 4096) return 0;
  {
    std::ofstream out(drive() / "PROG.COM", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  pc::Machine m;
  m.log().set_sink([](const std::string&) {});
  pc::ProgramRuntime runtime(m);
  pc::GuestLauncher guests(runtime);
  pc::Dos dos(m, drive(), guests);
  dos.install();
  const uint64_t start = m.cpu().instructions();
  const auto started = std::chrono::steady_clock::now();
  m.set_watchdog([&] {
    if (m.cpu().instructions() - start > kInstructionBudget ||
        std::chrono::steady_clock::now() - started > kTimeBudget) {
      pc::end_running_program(0);
    }
  });
  // Whatever the program was, the input ran out when it waited for more.
  m.set_idle_hook([&](pc::IdleReason reason) {
    if (reason == pc::IdleReason::kInput) pc::end_running_program(0);
  });
  dos.start_program(guests, (drive() / "PROG.COM").string(), "C:\\PROG.COM", "", {});
  if (m.cpu().depth() != 0) __builtin_trap();
  return 0;
}
