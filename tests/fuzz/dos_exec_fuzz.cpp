// DOS EXEC (INT 21h function 4Bh) with a program name, a parameter block
// and what its pointers lead to made of any bytes, anywhere in memory: DOS
// refuses or runs the program, never reads or writes outside the machine,
// and leaves its memory arena whole.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "pc/dos/dos.h"
#include "pc/machine.h"
#include "pc/runtime/program_runtime.h"

namespace {

namespace fs = std::filesystem;

// Runs every program file as a program that ends at once.
class AnyProgram : public pc::ProgramLauncher {
 public:
  explicit AnyProgram(pc::ProgramRuntime& runtime) : runtime_(runtime) {}
  bool is_program(const std::string&) override { return true; }
  pc::LaunchResult run(const std::string& host_path, uint16_t psp, uint16_t) override {
    const pc::ProgramResult r = runtime_.run_function(
        host_path, [] { return 7; }, psp, uint16_t(psp + 16));
    return {0, uint8_t(r.code), 0};
  }

 private:
  pc::ProgramRuntime& runtime_;
};

const fs::path& drive() {
  static const fs::path dir = [] {
    const fs::path d = fs::temp_directory_path() / ("dos_exec_fuzz_" + std::to_string(getpid()));
    fs::create_directories(d / "SUB");
    std::ofstream(d / "PROG.EXE") << "MZ";
    std::ofstream(d / "SUB" / "B.COM") << "MZ";
    return d;
  }();
  return dir;
}

uint16_t word(const uint8_t* p) {
  return uint16_t(p[0] | p[1] << 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // AL, DS, DX, ES, BX, then the bytes put at the start of the scratch block.
  constexpr size_t kHeader = 9;
  if (size < kHeader || size > kHeader + 4096) return 0;
  pc::Machine m;
  m.log().set_sink([](const std::string&) {});
  pc::ProgramRuntime runtime(m);
  AnyProgram launcher(runtime);
  pc::Dos dos(m, drive(), launcher);
  dos.install();
  sys::Regs r;
  r.ah() = 0x48;
  r.bx = 0x100;
  m.int86(0x21, r);
  if (r.carry()) __builtin_trap();
  const uint16_t scratch = r.ax;
  std::memcpy(m.memory().bytes() + uint32_t{scratch} * 16, data + kHeader, size - kHeader);
  // A segment of 0 stands for the scratch block, so that most inputs point
  // into what they hold; any other reaches anywhere in the megabyte.
  const uint16_t ds = word(data + 1);
  const uint16_t es = word(data + 5);
  r = sys::Regs{};
  r.ah() = 0x4B;
  r.al() = uint8_t(data[0] & 0x03);
  r.ds = ds == 0 ? scratch : ds;
  r.dx = word(data + 3);
  r.es = es == 0 ? scratch : es;
  r.bx = word(data + 7);
  m.int86(0x21, r);
  // The arena is whole: the scratch block can still be given back.
  sys::Regs f;
  f.ah() = 0x49;
  f.es = scratch;
  m.int86(0x21, f);
  if (f.carry()) __builtin_trap();
  return 0;
}
