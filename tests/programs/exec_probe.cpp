// A program that EXEC starts in the runner tests: it checks what DOS gave it
// (command tail, environment, the two FCBs), writes a file, and returns a
// code that says which check failed, or 33 when all passed.
#include "sys/machine.h"
#include "sys/program.h"

namespace {

bool same(sys::FarPtr at, const char* text, uint16_t n) {
  for (uint16_t i = 0; i < n; ++i) {
    if (sys::peek8(at.plus(i)) != uint8_t(text[i])) return false;
  }
  return true;
}

// Whether the environment holds the string (with its terminating zero).
bool environment_has(uint16_t segment, const char* text) {
  uint16_t n = 0;
  while (text[n] != '\0') ++n;
  for (uint16_t at = 0; at < 0x7FFF && sys::peek8(sys::far_ptr(segment, at)) != 0;) {
    if (same(sys::far_ptr(segment, at), text, uint16_t(n + 1))) return true;
    while (sys::peek8(sys::far_ptr(segment, at)) != 0) ++at;
    ++at;
  }
  return false;
}

int probe_main() {
  const uint16_t psp = sys::psp_segment();
  if (sys::peek8(sys::far_ptr(psp, 0x80)) != 15) return 1;
  if (!same(sys::far_ptr(psp, 0x81), " alpha.txt beta\r", 16)) return 2;
  const uint16_t env = sys::peek16(sys::far_ptr(psp, 0x2C));
  if (!environment_has(env, "PROBE=yes")) return 3;
  if (!same(sys::far_ptr(psp, 0x5C), "\0ALPHA   TXT", 12)) return 4;
  if (!same(sys::far_ptr(psp, 0x6C), "\0BETA       ", 12)) return 5;

  // Create PROBE.OUT and write to it through DOS; DOS reads the name and
  // the text from the program's far data.
  static const char kName[] = "PROBE.OUT";
  static const char kText[] = "written by the child";
  uint8_t* buffer = static_cast<uint8_t*>(sys::far_data_base());
  const sys::FarPtr name = sys::far_data_address();
  for (int i = 0; i < 10; ++i) buffer[i] = uint8_t(kName[i]);
  for (int i = 0; i < 20; ++i) buffer[16 + i] = uint8_t(kText[i]);
  sys::Regs r;
  r.ah() = 0x3C;
  r.cx = 0;
  r.ds = name.seg;
  r.dx = name.off;
  sys::int86(0x21, r);
  if (r.carry()) return 6;
  const uint16_t handle = r.ax;
  r = sys::Regs{};
  r.ah() = 0x40;
  r.bx = handle;
  r.cx = 20;
  r.ds = name.seg;
  r.dx = uint16_t(name.off + 16);
  sys::int86(0x21, r);
  if (r.carry() || r.ax != 20) return 7;
  r = sys::Regs{};
  r.ah() = 0x3E;
  r.bx = handle;
  sys::int86(0x21, r);
  return 33;
}

struct ProbeBuffer {
  uint8_t bytes[64] = {};
};

}  // namespace

SYS_DEFINE_PROGRAM(kExecProbe, "exec_probe", &probe_main, ProbeBuffer);
SYS_MAIN_PROGRAM(kExecProbe)
