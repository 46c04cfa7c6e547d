#include "host/shell/graphics_mode.h"

#include "api/bios_video.h"
#include "api/dos_vectors.h"
#include "api/host_services.h"
#include "api/interrupts.h"
#include "host/base/bios_video.h"
#include "host/base/host_state.h"
#include "host/base/screen_geometry.h"
#include "host/input/mouse_setup.h"
#include "host/screen/adapters/adapter_ops.h"
#include "host/screen/planes/scroll.h"
#include "host/screen/text/char_output.h"
#include "host/screen/text/cursor.h"
#include "host/screen/text/fonts.h"
#include "host/shell/system_hooks.h"
#include "sys/machine.h"
#include "sys/program.h"

namespace host {

namespace {

// The adapter's routines, and its colours: on an adapter without colours
// (Hercules) colour_map stays as the client set it.
void choose_adapter(HostData& h) {
  h.backend = backend_for(h.shell.options.adapter, h.shell.options.monochrome != 0x0000);
  adapter_of(h).set_up_colours(h);
}

void reset_screen_state(HostData& h) {
  ScreenState& s = h.screen;
  const uint8_t fg = uint8_t(h.shell.default_foreground & 0x0F);
  const uint8_t bg = uint8_t(h.shell.default_background & 0x0F);
  s.char_size = 0;
  s.smooth_scroll = 0x00;
  s.page_mode = 0x00;
  reset_output_state();
  s.fg_colour = int8_t(fg);
  s.mapped_fg = s.colour_map[fg];
  s.pen = int8_t(s.mapped_fg);
  s.bg_colour = bg;
  s.mapped_bg = s.colour_map[bg];
  s.attribute = uint8_t(fg << 4 | bg);
  s.colour_lock = 0x00;
  s.inverse_video = 0x00;
  s.pen_char = 0;
  s.cursor_row = 0;
  s.cursor_column = 1;
  s.text_window_bottom = int16_t(kTextRows - 1);
  s.text_window_top = 0;
  s.text_window_start = 0;
  s.text_window_end = int16_t(kPlaneSize);
}

// The timer-tick hook goes in only after the screen state has been reset,
// since its blink step reads it.
void install_hooks(HostData& h, bool hook_dos) {
  h.shell.mouse_present = h.shell.options.no_mouse != 0x0000 ? 0x00 : uint8_t(detect_mouse());
  HookState& k = h.hooks;
  k.saved_int5 = api::dos_get_vector(api::kPrintScreenInterrupt);
  api::dos_set_vector(api::kPrintScreenInterrupt, sys::entry_address(&print_screen_hook));
  k.previous_int10 = api::dos_get_vector(api::kVideoInterrupt);
  api::dos_set_vector(api::kVideoInterrupt, sys::entry_address(&video_hook));
  k.saved_int1c = api::dos_get_vector(api::kTimerTickInterrupt);
  api::dos_set_vector(api::kTimerTickInterrupt, sys::entry_address(&timer_hook));
  if (hook_dos) {
    k.saved_int21 = api::dos_get_vector(api::kDosInterrupt);
    k.saved_int60 = api::dos_get_vector(kDosCopyInterrupt);
    // The DOS hook reaches DOS through INT 60h.
    api::dos_set_vector(kDosCopyInterrupt, k.saved_int21);
    api::dos_set_vector(api::kDosInterrupt, sys::entry_address(&dos_hook));
    k.int21_installed = 0xFF;
  }
  h.shell.graphics_active = uint8_t(~h.shell.graphics_active);
}

void remove_hooks(HostData& h) {
  HookState& k = h.hooks;
  if (k.int21_installed != 0x00) {
    api::dos_set_vector(api::kDosInterrupt, k.saved_int21);
    api::dos_set_vector(kDosCopyInterrupt, k.saved_int60);
    k.int21_installed = 0x00;
  }
  api::dos_set_vector(api::kTimerTickInterrupt, k.saved_int1c);
  api::dos_set_vector(api::kVideoInterrupt, k.previous_int10);
  api::dos_set_vector(api::kPrintScreenInterrupt, k.saved_int5);
  // The timer hook has gone: no tick work meets the mouse half released.
  release_mouse();
  h.shell.graphics_active = uint8_t(~h.shell.graphics_active);
}

}  // namespace

namespace {

// Services 10 and 29 called from inside either (from a client's INT 10h
// handler that the BIOS calls reach) are refused and change nothing.
class ModeChange {
 public:
  explicit ModeChange(ShellState& shell) : shell_(shell), refused_(shell.mode_change_running != 0) {
    shell_.mode_change_running = 0xFF;
  }
  ~ModeChange() {
    if (!refused_) shell_.mode_change_running = 0x00;
  }
  bool refused() const { return refused_; }

 private:
  ShellState& shell_;
  bool refused_;
};

void enter_graphics(sys::Regs& frame) {
  const bool hook_dos = frame.al() == api::kEnterGraphicsWithDosHook;
  HostData& h = state();
  cursor_off();
  h.screen.cursor_line = kCellLines - 1;
  const uint16_t adapter = h.shell.options.adapter;
  const bool first = h.shell.graphics_active == 0x00;
  if (first) adapter_of(h).set_graphics_mode(adapter);
  h.screen.ext_glyph_table = sys::far_address_of(h.fonts.glyphs + kExtendedTableOffset);
  choose_adapter(h);
  // The planes are the first member of the host's record, which starts at a
  // paragraph boundary, and lie there for the whole run: their place never
  // has to be set again, and their contents are kept.
  reset_screen_state(h);
  if (first) install_hooks(h, hook_dos);
  clear_text_window();
  cursor_on();
  frame.al() = uint8_t(adapter);
}

}  // namespace

void leave_graphics_mode() {
  HostData& h = state();
  cursor_off();
  if (h.shell.graphics_active != 0x00) remove_hooks(h);
  // The screen goes back to text: until the next service 10 the drawing
  // services change the planes only, as before the first.
  h.backend = kNoBackend;
  // The hooks are gone, so this reaches the BIOS through INT 10h.
  sys::Regs r;
  r.ah() = api::kVideoSetMode;
  r.al() = uint8_t(h.shell.startup_video_mode);
  bios_video(r);
}

void service_enter_graphics(sys::Regs& frame) {
  const ModeChange change(state().shell);
  if (!change.refused()) enter_graphics(frame);
}

void service_leave_graphics(sys::Regs&) {
  const ModeChange change(state().shell);
  if (!change.refused()) leave_graphics_mode();
}

}  // namespace host
