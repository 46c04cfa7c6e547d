// The device PRN: bytes to the first printer through INT 17h with DX = 0.
#pragma once

#include <cstdint>

namespace pc {
class Machine;
}

namespace pc::dos {

class PrinterDevice {
 public:
  // The critical error codes (DI of INT 24h) a printer can give.
  static constexpr uint8_t kCriticalDriveNotReady = 0x02;
  static constexpr uint8_t kCriticalPrinterOutOfPaper = 0x09;
  static constexpr uint8_t kCriticalWriteFault = 0x0A;

  explicit PrinterDevice(Machine& machine);

  // 0 when the printer took the byte, else the critical error code.
  uint8_t send(uint8_t c);

 private:
  Machine& machine_;
};

}  // namespace pc::dos
