// The BIOS video hook: while graphics mode is on, what the client, DOS or
// their run-time code asks of the BIOS video service acts on the emulated
// MO5 screen, or is passed to the BIOS, or is ignored.
#include "api/bios_video.h"
#include "host/base/host_state.h"
#include "host/screen/graphics/read_point_colour.h"
#include "host/screen/text/char_output.h"
#include "host/screen/text/cursor.h"
#include "host/shell/system_hooks.h"
#include "sys/machine.h"

namespace host {

namespace {

constexpr uint8_t kUnderscore = 0x5F;

// The BIOS call names no last code to try, as service 23 does with its n:
// the whole of the built-in tables is tried (n = 128, codes 0x11 to 0xFF),
// so that whatever was drawn through this hook, a code of the extended table
// included, reads back as the code that drew it. Codes of the base font come
// first, so a blank cell still reads as a space.
constexpr uint8_t kRecognisedExtendedGlyphs = 128;

// The BIOS's answer to the caller's registers, through the vector the hook
// replaced. The caller's frame is not touched.
sys::Regs bios_answer(const HostData& h, const sys::Regs& frame) {
  sys::Regs r = frame;
  sys::call_interrupt_handler(h.hooks.previous_int10, r);
  return r;
}

// Every register but BP, which comes back as the caller set it: a caller of
// the font information function (11h, 30h) gets the BIOS's ES with its own BP.
void take_all_results(sys::Regs& frame, const sys::Regs& r) {
  frame.ax = r.ax;
  frame.bx = r.bx;
  frame.cx = r.cx;
  frame.dx = r.dx;
  frame.si = r.si;
  frame.di = r.di;
  frame.ds = r.ds;
  frame.es = r.es;
}

// What the cell under the text cursor shows, by the recognition of service
// 23; an accented letter comes out as its accent sequence over three calls,
// as it does from service 23.
void read_character(const HostData& h, sys::Regs& frame) {
  sys::Regs r;
  r.si = uint16_t(int16_t(h.screen.cursor_column));
  r.cl() = uint8_t(h.screen.cursor_row);
  r.al() = kRecognisedExtendedGlyphs;
  service_recognise(r);
  frame.al() = r.al();
}

// The underscore is left out: console input code of the PC draws its own
// cursor as an underscore with this call, and the MO5 screen has a cursor of
// its own. The count is the caller's CX, unsigned.
void write_characters(sys::Regs& frame) {
  const uint8_t code = frame.al();
  if (code == kUnderscore) return;
  for (uint16_t n = frame.cx; n > 0; --n) put_char(code);
  frame.cx = 0;
}

}  // namespace

// The caller always gets its own flags back, also from the functions passed
// to the BIOS: the BIOS's flags are not part of any of their answers here.
SYS_INTERRUPT_HANDLER(video_hook) {
  const HostData& h = state();
  switch (frame.ah()) {
    case api::kVideoSetMode:
    case api::kVideoSetCursorShape:
    case api::kVideoSelectPage:
    case api::kVideoScrollUp:
    case api::kVideoScrollDown:
    case api::kVideoWritePixel:
    case api::kVideoPaletteRegisters:
      // The emulated screen's mode, cursor, contents and colours belong to
      // the host: these would change the real screen behind its back.
      return;
    case api::kVideoSetCursorPosition:
      set_cursor(int8_t(frame.dh()), int8_t(frame.dl() + 1));
      return;
    case api::kVideoReadCursor: {
      const sys::Regs r = bios_answer(h, frame);
      frame.dx = r.dx;
      frame.cx = r.cx;
      return;
    }
    case api::kVideoReadLightPen: {
      const sys::Regs r = bios_answer(h, frame);
      frame.ah() = r.ah();
      frame.bx = r.bx;
      frame.ch() = r.ch();
      frame.dx = r.dx;
      return;
    }
    case api::kVideoReadCharacter:
      read_character(h, frame);
      return;
    case api::kVideoWriteCharacterAndAttribute:
      write_characters(frame);
      return;
    case api::kVideoWriteCharacter:
      bios_answer(h, frame);
      return;
    case api::kVideoReadPixel:
      frame.al() = uint8_t(read_point_colour(h, frame.cx, frame.dx));
      return;
    case api::kVideoTeletype:
      put_char(frame.al());
      return;
    case api::kVideoGetMode: {
      const sys::Regs r = bios_answer(h, frame);
      frame.ax = r.ax;
      frame.bh() = r.bh();
      return;
    }
    case api::kVideoColourPalette:
    default:
      take_all_results(frame, bios_answer(h, frame));
      return;
  }
}

}  // namespace host
