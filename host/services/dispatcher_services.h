// The services that live in the dispatcher itself.
#pragma once

#include "sys/regs.h"

namespace host {

// Service 7: services 2 and 11 work on the forme plane.
void select_forme_plane(sys::Regs& frame);
// Service 21: services 2 and 11 work on the couleur plane.
void select_couleur_plane(sys::Regs& frame);
// Service 17: BL = the adapter's BIOS mode (4, 7 or 13); AL is left alone.
void query_adapter(sys::Regs& frame);

}  // namespace host
