/*
 * Answers INT 15h by checking AH: the wait function runs the machine on to a deadline, while any
 * other function is logged once and refused through AH and carry.
 */
#include "pc/bios/system_services_bios.h"

#include <string>

#include "pc/core/hex_text.h"
#include "pc/machine.h"

namespace pc {

namespace {

constexpr uint8_t kSystemServicesInterrupt = 0x15;
constexpr uint8_t kSystemWait = 0x86;
constexpr uint8_t kNotSupported = 0x86;
constexpr int64_t kNsPerMicrosecond = 1000;

}  // namespace

SystemServicesBios::SystemServicesBios(Machine& machine) : machine_(machine) {}

void SystemServicesBios::install() {
  machine_.set_vector(
      kSystemServicesInterrupt,
      machine_.add_routine("BIOS system services", [this](sys::Regs& f) { service(f); }));
}

void SystemServicesBios::service(sys::Regs& frame) {
  if (frame.ah() != kSystemWait) {
    const std::string function = hex_byte(frame.ah());
    machine_.log().write_once("INT 15h " + function,
                              "system services: function " + function + " is not supported");
    frame.ah() = kNotSupported;
    frame.set_carry(true);
    return;
  }
  // CX is the high word: CX=000Fh, DX=4240h gives 000F4240h, 1,000,000 microseconds. The product
  // below is 64-bit because nanoseconds would overflow 32 bits after about 4.3 seconds.
  const uint32_t microseconds = (uint32_t{frame.cx} << 16) | frame.dx;
  machine_.set_interrupt_flag(true);
  machine_.wait_until(machine_.clock().now_ns() + int64_t{microseconds} * kNsPerMicrosecond);
  frame.set_carry(false);
}

}  // namespace pc
