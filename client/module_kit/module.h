// What an activity module builds on, in one header: the program interface,
// the host binding (the session, the text channel, keys, glyphs, the typed
// service calls, the variant), the modules' text helpers and the shared
// numbers of the host's services, of the MO5's keys and screen and of the
// printer's status. A module's sources include this
// header and their own folder's, nothing else of the system.
//
// A module is a program whose far data begins with the binding's state:
//
//   struct MyModuleData {
//     client::BindingState binding;  // first
//     ...                            // the module's own far data
//   };
//   static_assert(client::starts_with_binding_state<MyModuleData>());
//   SYS_DEFINE_PROGRAM(kMyModule, "my_module", &my_module_main, MyModuleData);
//   SYS_MAIN_PROGRAM(kMyModule)
//
// and kel_add_module (client/module_kit/kel_module.cmake) builds it for the
// native machine and for DOS under the file name of its catalogue entry.
#pragma once

#include "api/bios_printer.h"
#include "api/bios_time.h"
#include "api/dos_files.h"
#include "api/host_services.h"
#include "api/mo5_keys.h"
#include "api/mo5_screen.h"
#include "client/binding/binding_state.h"
#include "client/binding/host_binding.h"
#include "client/binding/mo5_text.h"
#include "client/binding/module_variant.h"
#include "client/binding/service_calls.h"
#include "client/module_kit/block_check.h"
#include "client/module_kit/character_pen.h"
#include "client/module_kit/colours.h"
#include "client/module_kit/module_text.h"
#include "client/module_kit/pause.h"
#include "client/module_kit/printer_result.h"
#include "client/module_kit/random.h"
#include "client/module_kit/rectangle.h"
#include "client/module_kit/tune.h"
#include "sys/machine.h"
#include "sys/program.h"
