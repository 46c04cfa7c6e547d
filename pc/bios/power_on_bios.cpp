#include "pc/bios/power_on_bios.h"

#include <cstdio>

#include "pc/core/bios_data_area.h"
#include "pc/machine.h"

namespace pc {

namespace {
constexpr uint16_t kConventionalMemoryKb = 640;
// Equipment word: bit 0 no diskette drive modelled, bits 4-5 initial video mode.
constexpr uint16_t kEquipmentColour80 = 0x0020;
constexpr uint16_t kEquipmentMonochrome = 0x0030;
}  // namespace

PowerOnBios::PowerOnBios(Machine& machine) : machine_(machine) {}

void PowerOnBios::install() {
  Memory& m = machine_.memory();
  // Every BIOS vector first leads to a routine that returns at once, as the
  // BIOS's dummy handler does; the vectors above 1Fh are DOS's and the
  // programs', and stay 0000:0000 until someone sets them.
  for (int n = 0; n < 0x20; ++n) {
    char name[40];
    std::snprintf(name, sizeof name, "BIOS INT %02Xh (no operation)", n);
    // On the vectors of the interrupt lines the dummy still ends the
    // interrupt, or a stray request would block every lower line for good.
    const bool irq = n >= 0x08 && n < 0x10;
    machine_.set_vector(uint8_t(n), machine_.add_routine(name, [this, irq](sys::Regs&) {
      if (irq) machine_.io().write8(0x20, 0x20);
    }));
  }
  machine_.set_vector(0x11, machine_.add_routine("BIOS equipment", [&m](sys::Regs& f) {
    f.ax = m.raw16(bda::at(bda::kEquipment));
  }));
  machine_.set_vector(0x12, machine_.add_routine("BIOS memory size", [&m](sys::Regs& f) {
    f.ax = m.raw16(bda::at(bda::kMemorySizeKb));
  }));
  // Disk services are not modelled: they answer "function not supported".
  // The system services (INT 15h) are system_services_bios.h's.
  machine_.set_vector(0x13, machine_.add_routine("BIOS disk", [](sys::Regs& f) {
    f.ah() = 0x86;
    f.set_carry(true);
  }));
  // Table pointers, not routines: the video parameters, diskette parameters
  // and the graphics font of codes 80h-FFh are not provided.
  for (uint8_t n : {uint8_t(0x1D), uint8_t(0x1E), uint8_t(0x1F)}) machine_.set_vector(n, {});

  const bool mono = machine_.config().adapter == AdapterKind::kHercules;
  m.set_raw16(bda::at(bda::kEquipment), mono ? kEquipmentMonochrome : kEquipmentColour80);
  m.set_raw16(bda::at(bda::kMemorySizeKb), kConventionalMemoryKb);
}

}  // namespace pc
