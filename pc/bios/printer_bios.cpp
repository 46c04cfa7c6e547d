/*
 * Answers INT 17h by driving a printer's data, status and control ports directly. Each call looks
 * up the printer's base port in the BIOS data area, which install fills, then prints, initialises
 * or only reads the status, and returns that status in AH. install also has to come after the
 * power-on setup, which would otherwise overwrite both the equipment word and the vector.
 */
#include "pc/bios/printer_bios.h"

#include <string>

#include "pc/core/bios_data_area.h"
#include "pc/core/hex_text.h"
#include "pc/devices/printer.h"
#include "pc/machine.h"

namespace pc {

namespace {

constexpr uint8_t kPrinterInterrupt = 0x17;
constexpr uint16_t kLptTimeouts = 0x78;  // data area: one byte per printer
constexpr uint8_t kDefaultTimeout = 20;
constexpr uint16_t kPrinterCountShift = 14;
constexpr uint16_t kPrinterCountMask = 0xC000;

constexpr uint16_t kDataPort = 0;
constexpr uint16_t kStatusPort = 1;
constexpr uint16_t kControlPort = 2;

// What the BIOS writes to the control port: INIT released, the printer
// selected, and STROBE or INIT pulsed.
constexpr uint8_t kControlIdle = Printer::kNotInitialise | Printer::kSelectIn;
constexpr uint8_t kControlStrobe = kControlIdle | Printer::kStrobe;
constexpr uint8_t kControlInitialise = Printer::kSelectIn;

// The status bits the BIOS passes on, and the two lines it inverts so that a
// set bit means "acknowledge" and "I/O error".
constexpr uint8_t kStatusLines = 0xF8;
constexpr uint8_t kInvertedLines = Printer::kNotAcknowledge | Printer::kNotError;
// Lies outside kStatusLines, so it can be added to a status without hiding one of the printer's
// lines.
constexpr uint8_t kPrinterTimeOut = 0x01;

enum PrinterFunction : uint8_t {
  kPrinterSend = 0x00,
  kPrinterInitialise = 0x01,
  kPrinterStatus = 0x02
};

}  // namespace

PrinterBios::PrinterBios(Machine& machine) : machine_(machine) {}

void PrinterBios::install() {
  Memory& m = machine_.memory();
  for (size_t i = 0; i < kLptBases.size(); ++i) {
    m.set_raw16(bda::at(uint16_t(bda::kLptPorts + 2 * i)), kLptBases[i]);
    m.bytes()[bda::at(uint16_t(kLptTimeouts + i))] = kDefaultTimeout;
  }
  // Only bits 14-15 are replaced. With three ports, 0020h becomes C020h, and the video mode bits
  // survive.
  const uint16_t equipment = m.raw16(bda::at(bda::kEquipment));
  m.set_raw16(bda::at(bda::kEquipment), uint16_t((equipment & ~kPrinterCountMask) |
                                                 (kLptBases.size() << kPrinterCountShift)));
  machine_.set_vector(kPrinterInterrupt, machine_.add_routine("BIOS printer", [this](sys::Regs& f) {
    printer_service(f);
  }));
}

void PrinterBios::printer_service(sys::Regs& frame) {
  if (frame.dx >= kLptBases.size()) return;
  Memory& m = machine_.memory();
  // The port is read from the data area at each call, so a program that changes or zeroes the word
  // there changes what the service uses.
  const uint16_t base = m.raw16(bda::at(uint16_t(bda::kLptPorts + 2 * frame.dx)));
  if (base == 0) return;
  switch (frame.ah()) {
    case kPrinterSend:
      frame.ah() = print(base, m.bytes()[bda::at(uint16_t(kLptTimeouts + frame.dx))], frame.al());
      break;
    case kPrinterInitialise:
      frame.ah() = initialise(base);
      break;
    case kPrinterStatus:
      frame.ah() = status(base);
      break;
    default: {
      const std::string function = hex_byte(frame.ah());
      machine_.log().write_once("INT 17h " + function,
                                "printer BIOS: function " + function + " does not exist");
      break;
    }
  }
}

uint8_t PrinterBios::status(uint16_t base) {
  const uint8_t lines = machine_.io().read8(uint16_t(base + kStatusPort));
  return uint8_t((lines & kStatusLines) ^ kInvertedLines);
}

// The byte is put on the data port first, and the strobe pulse that hands it over follows only
// once the printer is not busy. With a time-out of 20 the status is read at most 20 times; a ready
// printer ends the loop at once, even on the last read. The result after a strobe is a fresh
// status, not the one that ended the wait.
uint8_t PrinterBios::print(uint16_t base, uint8_t timeout, uint8_t byte) {
  machine_.io().write8(uint16_t(base + kDataPort), byte);
  int polls = timeout == 0 ? 256 : timeout;
  uint8_t lines = 0;
  do {
    lines = machine_.io().read8(uint16_t(base + kStatusPort));
  } while (!(lines & Printer::kNotBusy) && --polls > 0);
  if (!(lines & Printer::kNotBusy)) {
    return uint8_t(((lines & kStatusLines) ^ kInvertedLines) | kPrinterTimeOut);
  }
  machine_.io().write8(uint16_t(base + kControlPort), kControlStrobe);
  machine_.io().write8(uint16_t(base + kControlPort), kControlIdle);
  return status(base);
}

// Writing the control value without kNotInitialise asserts INIT, and the idle value releases it
// again; without the second write the printer would be held in its reset.
uint8_t PrinterBios::initialise(uint16_t base) {
  machine_.io().write8(uint16_t(base + kControlPort), kControlInitialise);
  machine_.io().write8(uint16_t(base + kControlPort), kControlIdle);
  return status(base);
}

}  // namespace pc
