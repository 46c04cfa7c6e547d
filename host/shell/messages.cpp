#include "host/shell/messages.h"

#include "api/bios_video.h"
#include "api/dos_files.h"
#include "api/dos_messages.h"
#include "api/interrupts.h"
#include "host/base/host_state.h"
#include "sys/machine.h"

namespace host::messages {

namespace {

constexpr uint8_t kLastRow = 24;
constexpr uint8_t kLightGreyOnBlack = 0x07;

}  // namespace

void write(const char* text) {
  api::dos_write_text(api::kStandardOutput, text, state().transfer, sizeof(HostData::transfer),
                      api::LineEnds::kCrLf);
}

void line(const char* text) {
  write(text);
  write("\n");
}

// The page and the width of the mode in use, then the whole screen scrolled
// by 0 lines, which clears it, and the cursor at the top left of the page.
void clear_screen() {
  sys::Regs r;
  r.ah() = api::kVideoGetMode;
  sys::int86(api::kVideoInterrupt, r);
  const uint8_t columns = r.ah();
  const uint8_t page = r.bh();
  r = sys::Regs{};
  r.ah() = api::kVideoScrollUp;
  r.al() = 0;
  r.bh() = kLightGreyOnBlack;
  r.cx = 0x0000;
  r.dh() = kLastRow;
  r.dl() = uint8_t(columns - 1);
  sys::int86(api::kVideoInterrupt, r);
  r = sys::Regs{};
  r.ah() = api::kVideoSetCursorPosition;
  r.bh() = page;
  r.dx = 0x0000;
  sys::int86(api::kVideoInterrupt, r);
}

void wait_key() {
  api::dos_direct_console_input();
}

}  // namespace host::messages
