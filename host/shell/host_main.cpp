// kel_em's main sequence: INT 23h, options, adapter, banner, INT 61h, the
// client, and the final restore.
#include "host/shell/host_main.h"

#include "api/bios_video.h"
#include "api/dos_memory.h"
#include "api/dos_vectors.h"
#include "api/host_services.h"
#include "api/interrupts.h"
#include "host/base/host_state.h"
#include "host/input/pointer_state.h"
#include "host/services/dispatcher.h"
#include "host/shell/adapter_detection.h"
#include "host/shell/banner.h"
#include "host/shell/break_hook.h"
#include "host/shell/client_launch.h"
#include "host/shell/command_line.h"
#include "host/shell/graphics_mode.h"
#include "sys/machine.h"
#include "sys/program.h"

namespace host {

namespace {

// The start-up code's part: give DOS back the memory beyond the host, so
// that the client can have it.
void shrink_memory_block() {
  // The memory is returned before the launch, because DOS can load the client only into memory
  // that is free.
  api::dos_resize_block(sys::psp_segment(), sys::program_paragraphs());
}

// Everything between taking INT 23h and giving it back.
int run_host() {
  shrink_memory_block();
  copy_initial_font(state().fonts);
  ShellState& shell = state().shell;
  CommandLine& line = shell.command_line;
  read_command_line(sys::psp_segment(), line);

  sys::Regs r;
  r.ah() = api::kVideoGetMode;
  sys::int86(api::kVideoInterrupt, r);
  shell.startup_video_mode = r.al();
  shell.options = HostOptions{};
  software_name(kBuiltInFileName, shell.software_name);
  if (read_options(shell.options, line.words, line.count) != OptionsResult::kOk) {
    show_usage(shell.software_name);
    return kExitBadOption;
  }
  if (shell.options.adapter == kNoAdapter) shell.options.adapter = detect_adapter();
  shell.graphics_active = 0x00;
  state().screen.cursor_enabled = 0x00;
  shell.mouse_present = 0x00;
  show_banner();

  shell.saved_int61 = api::dos_get_vector(api::kHostInterrupt);
  api::dos_set_vector(api::kHostInterrupt, sys::entry_address(&service_dispatcher));

  shell.cga_background = 0;
  shell.cga_palette = 1;
  shell.default_foreground = 3;
  shell.default_background = 0;
  shell.pointer_flash_duration = kDefaultFlashTicks;
  const uint16_t launch_error = launch_client(line.words, line.count);

  if (shell.graphics_active != 0x00) leave_graphics_mode();
  api::dos_set_vector(api::kHostInterrupt, shell.saved_int61);
  return launch_error == 0 ? kExitClientRan : kExitClientNotStarted;
}

}  // namespace

int host_main() {
  ShellState& shell = state().shell;
  // Held from the first DOS call to the last (host/shell/break_hook.h).
  shell.saved_int23 = api::dos_get_vector(api::kBreakInterrupt);
  api::dos_set_vector(api::kBreakInterrupt, sys::entry_address(&break_hook));
  const int status = run_host();
  api::dos_set_vector(api::kBreakInterrupt, shell.saved_int23);
  return status;
}

}  // namespace host

SYS_DEFINE_PROGRAM(kKelEmHost, "kel_em", &host::host_main, host::HostData);
