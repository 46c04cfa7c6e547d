// INT 10h's colour services: the CGA colour select (0Bh) and the EGA/VGA
// palette registers (10h).
#include <string>

#include "pc/bios/video_bios.h"
#include "pc/core/bios_data_area.h"
#include "pc/core/hex_text.h"
#include "pc/machine.h"
#include "pc/video/video_adapter.h"

namespace pc {

namespace {

// Colour select bits: 0-3 background (border in text modes), 4 intensity,
// 5 the mode 4 palette.
constexpr uint8_t kBackgroundAndIntensity = 0x1F;
constexpr uint8_t kPaletteBit = 0x20;

constexpr int kPaletteRegisters = 16;
constexpr int kPaletteAndBorder = kPaletteRegisters + 1;

}  // namespace

// BH 0: BL's low five bits are the background and intensity; BH 1: bit 0 of
// BL picks the palette. 0040:0066 keeps the value, as the port is write-only.
void VideoBios::set_colour_palette(const sys::Regs& f) {
  uint8_t value = bda8(bda::kCgaPalette);
  switch (f.bh()) {
    case 0:
      value = uint8_t((value & ~kBackgroundAndIntensity) | (f.bl() & kBackgroundAndIntensity));
      break;
    case 1:
      value = uint8_t((value & ~kPaletteBit) | ((f.bl() & 1) ? kPaletteBit : 0));
      break;
    default:
      not_modelled("function 0Bh BH=" + hex_byte(f.bh()));
      return;
  }
  set_bda8(bda::kCgaPalette, value);
  adapter_.set_colour_select(value);
}

// AL 00h: palette register BL = BH; 01h: border = BH; 02h: the 16 registers
// and the border from ES:DX. The VGA can read its registers back (07h, 08h,
// 09h); the EGA's are write-only, so its BIOS has no such calls.
void VideoBios::palette_service(sys::Regs& f) {
  const bool vga = adapter_.kind() == AdapterKind::kVga;
  if (!ega_or_vga()) {
    not_modelled("function 10h");
    return;
  }
  Memory& memory = machine_.memory();
  const sys::FarPtr table{f.dx, f.es};
  switch (f.al()) {
    case 0x00:
      if (f.bl() >= kPaletteRegisters) break;
      adapter_.set_palette_register(f.bl(), f.bh());
      return;
    case 0x01:
      adapter_.set_border(f.bh());
      return;
    case 0x02:
      for (int i = 0; i < kPaletteRegisters; ++i) {
        adapter_.set_palette_register(uint8_t(i), memory.read8(table.plus(uint16_t(i)).linear()));
      }
      adapter_.set_border(memory.read8(table.plus(kPaletteRegisters).linear()));
      return;
    case 0x07:
      if (!vga || f.bl() >= kPaletteRegisters) break;
      f.bh() = adapter_.palette_register(f.bl());
      return;
    case 0x08:
      if (!vga) break;
      f.bh() = adapter_.border();
      return;
    case 0x09:
      if (!vga) break;
      for (int i = 0; i < kPaletteAndBorder; ++i) {
        const uint8_t value =
            i < kPaletteRegisters ? adapter_.palette_register(uint8_t(i)) : adapter_.border();
        memory.write8(table.plus(uint16_t(i)).linear(), value);
      }
      return;
    default:
      break;
  }
  not_modelled("function 10h AL=" + hex_byte(f.al()) + " BL=" + hex_byte(f.bl()));
}

}  // namespace pc
