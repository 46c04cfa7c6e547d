/*
 * Works on the shared host state alone: two handlers switch one selector between 0xFF and 0x00,
 * the third reports the adapter option.
 */
#include "host/services/dispatcher_services.h"

#include "host/base/host_state.h"

namespace host {

void select_forme_plane(sys::Regs&) {
  state().screen.plane_select = 0xFF;
}

void select_couleur_plane(sys::Regs&) {
  state().screen.plane_select = 0x00;
}

void query_adapter(sys::Regs& frame) {
  frame.bl() = uint8_t(state().shell.options.adapter);
}

}  // namespace host
