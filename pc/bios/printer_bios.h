// The BIOS printer service, INT 17h, on the ports listed at 0040:0008
// (LPT1..LPT3: 378h, 278h, 3BCh; a zero word means no port).
//
// DX = printer 0..2; AH = 00h print AL, 01h initialise, 02h status; AH comes
// back as the status (printer.h lists the bits and states). A printer number
// without a port, or another function, leaves the registers as they were, as
// the BIOS does.
//
// Printing waits for the busy line to clear, polling the status port as many
// times as the printer's time-out byte at 0040:0078 + DX says (20 at power-on;
// 0 counts 256, as the BIOS's loop counter wraps); a printer still busy then
// gives AH with the time-out bit 01h and the byte is not sent. A real BIOS
// polls some 65536 times per unit; here the count matters only against a
// printer that stays busy for a number of reads. The wait takes no machine
// time.
#pragma once

#include <cstdint>

#include "sys/regs.h"

namespace pc {

class Machine;

class PrinterBios {
 public:
  explicit PrinterBios(Machine& machine);
  // Points INT 17h at the service and lists the ports, their time-outs and
  // their number (equipment word bits 14-15) in the data area. Runs after the
  // system BIOS, which sets up the equipment word.
  void install();

 private:
  void printer_service(sys::Regs& frame);
  uint8_t status(uint16_t base);
  uint8_t print(uint16_t base, uint8_t timeout, uint8_t byte);
  uint8_t initialise(uint16_t base);

  Machine& machine_;
};

}  // namespace pc
