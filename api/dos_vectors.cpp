/*
 * Sets and reads interrupt vectors through DOS: the handler goes in as DS:DX and comes back as
 * ES:BX.
 */
#include "api/dos_vectors.h"

#include "api/dos_functions.h"
#include "api/dos_result.h"

namespace api {

void dos_set_vector(uint8_t vector, sys::FarPtr handler) {
  sys::Regs r;
  r.ah() = kDosSetVector;
  r.al() = vector;
  r.ds = handler.seg;
  r.dx = handler.off;
  dos_call(r);
}

sys::FarPtr dos_get_vector(uint8_t vector) {
  sys::Regs r;
  r.ah() = kDosGetVector;
  r.al() = vector;
  dos_call(r);
  // The offset comes first here, then the segment.
  return sys::FarPtr{r.bx, r.es};
}

}  // namespace api
