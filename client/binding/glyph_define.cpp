#include "api/host_services.h"
#include "client/binding/binding_state.h"
#include "client/binding/host_binding.h"
#include "sys/machine.h"

namespace client {

namespace {
constexpr uint16_t kGlyphBytes = 8;
}  // namespace

// Service 15 hands out the table's address only in exchange for a new one:
// the client gives a null pointer, writes into the table it got back, and
// gives that back. Nothing may be printed in between, since the host would
// look for extended glyphs through the null pointer.
void glyph_define(int16_t index, const uint8_t rows[8]) {
  RegisterBlock& r = binding().registers;
  r.si = 0;
  r.cx = 0;
  call_service(api::kServiceGlyphTable);
  // The host's glyphs are stored bottom pixel line first.
  const sys::FarPtr glyph = sys::far_ptr(r.si, uint16_t(r.cx + index * kGlyphBytes));
  for (uint16_t j = 0; j < kGlyphBytes; ++j) sys::poke8(glyph.plus(j), rows[7 - j]);
  // SI:CX still hold the table's address.
  call_service(api::kServiceGlyphTable);
}

}  // namespace client
