// The memory functions of INT 21h: 48h, 49h and 4Ah, on the arena.
#include "pc/dos/dos.h"
#include "pc/dos/dos_error.h"

namespace pc {

void Dos::allocate_memory(sys::Regs& f) {
  const dos::MemoryArena::Result r = arena_.allocate(f.bx, current_psp_);
  if (r.error != 0) {
    if (r.error == dos::kErrorNotEnoughMemory) f.bx = r.paragraphs;
    return fail(f, r.error);
  }
  f.ax = r.segment;
  succeed(f);
}

void Dos::free_memory(sys::Regs& f) {
  const uint16_t error = arena_.release(f.es);
  if (error != 0) return fail(f, error);
  succeed(f);
}

void Dos::resize_memory(sys::Regs& f) {
  const dos::MemoryArena::Result r = arena_.resize(f.es, f.bx, current_psp_);
  if (r.error != 0) {
    if (r.error == dos::kErrorNotEnoughMemory) f.bx = r.paragraphs;
    return fail(f, r.error);
  }
  succeed(f);
}

}  // namespace pc
