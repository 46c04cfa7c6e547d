#include "tools/mo5type/host_calls.h"

#include "sys/machine.h"

namespace mo5type {

namespace {

constexpr uint8_t kHostServices = 0x61;

enum Service : uint8_t {
  kEnterGraphics = 10,
  kKeyWaiting = 25,
  kReadKey = 27,
  kLeaveGraphics = 29,
};

constexpr uint8_t kWithDosHook = 1;
constexpr uint8_t kNo = 0x00;

sys::Regs service(uint8_t code, uint8_t al = 0) {
  sys::Regs r;
  r.ah() = code;
  r.al() = al;
  sys::int86(kHostServices, r);
  return r;
}

}  // namespace

void enter_graphics_with_text_channel() {
  service(kEnterGraphics, kWithDosHook);
}

// Polled, as MO5 software waits for a key; on the simulated PC the BIOS
// status call behind service 25 lets the machine idle while no key is there.
void wait_for_key() {
  while (service(kKeyWaiting).al() == kNo) {
  }
  service(kReadKey);
}

void leave_graphics() {
  service(kLeaveGraphics);
}

}  // namespace mo5type
