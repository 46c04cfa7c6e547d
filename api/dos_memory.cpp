/*
 * Asks DOS to resize the block at ES to BX 16-byte paragraphs.
 */
#include "api/dos_memory.h"

#include "api/dos_functions.h"

namespace api {

DosResult dos_resize_block(uint16_t segment, uint16_t paragraphs) {
  sys::Regs r;
  r.ah() = kDosResizeBlock;
  r.es = segment;
  r.bx = paragraphs;
  return dos_call(r);
}

}  // namespace api
