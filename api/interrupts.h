// The interrupts of the PC's BIOS, of DOS and of the mouse driver that the
// programs call or hook, by their vector numbers.
#pragma once

#include <cstdint>

namespace api {

enum Interrupt : uint8_t {
  // What the BIOS keyboard handler runs for Print Screen.
  kPrintScreenInterrupt = 0x05,
  kVideoInterrupt = 0x10,
  // The AT BIOS's system services (api/bios_system.h).
  kSystemServicesInterrupt = 0x15,
  kKeyboardInterrupt = 0x16,
  kPrinterInterrupt = 0x17,
  // The BIOS time of day: the tick count since midnight.
  kTimeOfDayInterrupt = 0x1A,
  // Called by the BIOS timer interrupt (INT 8) at every tick, 18.2 a second.
  kTimerTickInterrupt = 0x1C,
  kDosInterrupt = 0x21,
  // What DOS calls when it sees Ctrl+C or Ctrl-Break at one of its checks.
  kBreakInterrupt = 0x23,
  // What DOS calls when a disk or device reports an error.
  kCriticalErrorInterrupt = 0x24,
  // The mouse driver's. Its vector is 0000:0000 when no driver is loaded.
  kMouseInterrupt = 0x33,
};

}  // namespace api
