// Everything the host keeps for its run, in one record of its far data: what
// DOS and the client reach by far pointer lives here, and so does the rest,
// so that nothing of the host outlives the machine it runs on.
#pragma once

#include <cstdint>

#include "api/exec_parameter_block.h"
#include "api/fcb.h"
#include "api/psp.h"
#include "host/base/hook_state.h"
#include "host/base/host_options.h"
#include "host/input/key_state.h"
#include "host/input/pointer_state.h"
#include "host/printer/hard_copy.h"
#include "host/screen/adapters/adapter_ops.h"
#include "host/screen/screen_state.h"
#include "host/screen/text/fonts.h"
#include "host/screen/text/output_state.h"
#include "host/shell/command_line.h"
#include "host/shell/software_name.h"
#include "host/sound/notes.h"
#include "sys/regs.h"

namespace host {

// What the client launch hands to DOS EXEC, by far pointer.
struct ExecData {
  char file_name[kSoftwareNameSize + 4] = {};         // "kel.BAB"
  uint8_t command_tail[api::kCommandTailBytes] = {};  // length, text, CR
  uint8_t fcb1[api::kFcbBytes] = {};
  uint8_t fcb2[api::kFcbBytes] = {};
  api::ExecParameterBlock parameter_block;
};

struct ShellState {
  CommandLine command_line;
  HostOptions options;
  uint16_t startup_video_mode = 0;
  char software_name[kSoftwareNameSize] = {};
  sys::FarPtr saved_int61;
  sys::FarPtr saved_int23;
  uint8_t graphics_active = 0x00;
  // Set while service 10 or 29 runs: both call the BIOS through INT 10h,
  // which a client may have hooked, and a second one from there would hook
  // or unhook in the middle of the first.
  uint8_t mode_change_running = 0x00;
  uint8_t mouse_present = 0x00;
  // Display defaults, set just before the client starts.
  uint8_t cga_background = 0;
  uint8_t cga_palette = 0;
  uint8_t default_foreground = 0;
  uint8_t default_background = 0;
  uint8_t pointer_flash_duration = 0;
  ExecData exec;
};

struct HostData {
#if defined(KEL_FUZZ_GUARDS)
  alignas(16) uint8_t guard_before_planes[kGuardBytes] = {};
#endif
  // First (but for the fuzz build's guard, whole paragraphs), so that they
  // start at the far data's paragraph boundary.
  Planes planes;
#if defined(KEL_FUZZ_GUARDS)
  uint8_t guard_after_couleur[kGuardBytes] = {};
#endif
  uint8_t cga_record[kCgaRecordSize] = {};
#if defined(KEL_FUZZ_GUARDS)
  uint8_t guard_after_cga_record[kGuardBytes] = {};
#endif
  ShellState shell;
  HookState hooks;
  ScreenState screen;
  CursorState cursor;
  uint8_t backend = kNoBackend;  // AdapterBackend
  NoteParameters notes;
  Fonts fonts;
  OutputState output;
  KeyState keys;
  PointerState pointer;
  PrinterState printer;
  // DOS reads what the host writes from here (console text).
  uint8_t transfer[256] = {};
};

// The host's record, in the far data of the running host.
HostData& state();

// The routines of the adapter that the last service 10 chose (adapter_ops.h).
inline const AdapterOps& ops(const HostData& h) {
  return backend_ops(h.backend);
}

// The line of the adapter the host runs on, whether a service 10 has chosen
// its routines or not (adapter_ops.h).
inline const AdapterOps& adapter_of(const HostData& h) {
  return backend_ops(backend_for(h.shell.options.adapter, h.shell.options.monochrome != 0));
}

}  // namespace host
