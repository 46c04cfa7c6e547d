// VDUMP: stays resident and, before every key read (INT 16h function 00h or
// 10h) made while DOS is not busy, writes the display adapter's memory and
// palette into VMnnn.BIN (nnn from 000), as kel_em's KEL_EM_VIDEO_DUMP
// writes them, so that a test can compare a real PC's screens with the
// simulated one's.
//
// A dump: the BIOS video mode (0040:0049); in mode 0Dh the four planes of
// 8000 bytes (read map 0 to 3) and the attribute controller's 16 palette
// registers and overscan; in mode 4 the 16 KiB at B800h and the BIOS's copy
// of the CGA colour select register (0040:0066); in mode 7 (Hercules) the
// 32 KiB of page 0 at B000h; nothing more in other modes.
//
// The palette registers are read back from a VGA's attribute controller;
// an EGA's cannot be read, so there they are what the BIOS was last told
// (VDUMP follows INT 10h: mode sets and function 10h).
#include <cstdint>

#include "dos_calls.h"

namespace {

struct Data {
  sys::FarPtr old_keyboard;
  sys::FarPtr old_video;
  bool vga = false;
  uint8_t palette[17] = {};  // as the BIOS was told, for an EGA
  sys::FarPtr in_dos;
  uint16_t count = 0;
  char name[12] = {'V', 'M', '0', '0', '0', '.', 'B', 'I', 'N', 0};
  uint8_t buffer[512] = {};
};

void write_far_block(uint16_t handle, sys::FarPtr from, uint16_t count) {
  Data& d = sys::far_data<Data>();
  while (count > 0) {
    const uint16_t n = count < sizeof d.buffer ? count : uint16_t(sizeof d.buffer);
    sys::copy_far(sys::far_address_of(d.buffer), from, n);
    dos_tools::write(handle, sys::far_address_of(d.buffer), n);
    from = from.plus(n);
    count = uint16_t(count - n);
  }
}

uint8_t attribute_register(uint8_t index) {
  (void)sys::in8(0x3DA);  // the flip-flop to the index
  sys::out8(0x3C0, uint8_t(index | 0x20));
  const uint8_t v = sys::in8(0x3C1);
  (void)sys::in8(0x3DA);
  sys::out8(0x3C0, 0x20);  // the display on again
  return v;
}

void dump() {
  Data& d = sys::far_data<Data>();
  const uint16_t n = d.count++;
  d.name[2] = char('0' + n / 100 % 10);
  d.name[3] = char('0' + n / 10 % 10);
  d.name[4] = char('0' + n % 10);
  const uint16_t handle = dos_tools::create(d.name);
  if (handle == 0xFFFF) return;
  const uint8_t mode = sys::peek8(sys::FarPtr{0x49, 0x40});
  d.buffer[0] = mode;
  dos_tools::write(handle, sys::far_address_of(d.buffer), 1);
  if (mode == 0x0D) {
    for (uint8_t plane = 0; plane < 4; ++plane) {
      sys::out16(0x3CE, uint16_t(plane << 8 | 0x04));  // read map select
      write_far_block(handle, sys::FarPtr{0, 0xA000}, 8000);
    }
    sys::out16(0x3CE, 0x0004);
    for (uint8_t i = 0; i < 17; ++i) {
      d.buffer[i] = d.vga ? attribute_register(i < 16 ? i : 0x11) : d.palette[i];
    }
    dos_tools::write(handle, sys::far_address_of(d.buffer), 17);
  } else if (mode == 0x04) {
    write_far_block(handle, sys::FarPtr{0, 0xB800}, 0x4000);
    write_far_block(handle, sys::FarPtr{0x66, 0x40}, 1);
  } else if (mode == 0x07) {
    write_far_block(handle, sys::FarPtr{0, 0xB000}, 0x8000);
  }
  dos_tools::close(handle);
}

SYS_INTERRUPT_HANDLER(keyboard_hook) {
  Data& d = sys::far_data<Data>();
  const uint8_t function = frame.ah();
  if ((function == 0x00 || function == 0x10) && sys::peek8(d.in_dos) == 0) dump();
  sys::call_interrupt_handler(d.old_keyboard, frame);
}

// The palette a mode set of the EGA BIOS loads in the 16-colour modes.
void default_palette(Data& d) {
  for (uint8_t i = 0; i < 16; ++i) d.palette[i] = uint8_t(i < 8 ? i : i + 8);
  d.palette[16] = 0;
}

SYS_INTERRUPT_HANDLER(video_hook) {
  Data& d = sys::far_data<Data>();
  const sys::Regs in = frame;
  sys::call_interrupt_handler(d.old_video, frame);
  if (in.ah() == 0x00) {
    default_palette(d);
  } else if (in.ah() == 0x10 && in.al() == 0x00) {
    if (in.bl() < 16) d.palette[in.bl()] = in.bh();
    if (in.bl() == 0x11) d.palette[16] = in.bh();
  } else if (in.ah() == 0x10 && in.al() == 0x01) {
    d.palette[16] = in.bh();
  } else if (in.ah() == 0x10 && in.al() == 0x02) {
    sys::read_far(d.palette, sys::FarPtr{in.dx, in.es}, 17);
  }
}

int vdump_main() {
  Data& d = sys::far_data<Data>();
  sys::Regs r = dos_tools::dos(0x3400);  // the InDOS flag at ES:BX
  d.in_dos = sys::FarPtr{r.bx, r.es};
  r = sys::Regs{};
  r.ax = 0x1A00;  // read the display combination: VGA only
  sys::int86(0x10, r);
  d.vga = r.al() == 0x1A;
  default_palette(d);
  r = dos_tools::dos(0x3516);
  d.old_keyboard = sys::FarPtr{r.bx, r.es};
  r = dos_tools::dos(0x3510);
  d.old_video = sys::FarPtr{r.bx, r.es};
  sys::FarPtr hook = sys::entry_address(&keyboard_hook);
  r = sys::Regs{};
  r.ds = hook.seg;
  r.dx = hook.off;
  dos_tools::dos(0x2516, r);
  hook = sys::entry_address(&video_hook);
  r = sys::Regs{};
  r.ds = hook.seg;
  r.dx = hook.off;
  dos_tools::dos(0x2510, r);
  r = sys::Regs{};
  r.dx = sys::program_paragraphs();
  dos_tools::dos(0x3100, r);  // stay resident
  return 0;
}

}  // namespace

SYS_DEFINE_PROGRAM(kVdump, "vdump", &vdump_main, Data);
SYS_MAIN_PROGRAM(kVdump)
