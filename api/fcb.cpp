/*
 * Gives DOS the name in DS:SI and the FCB in ES:DI, and returns SI so that parsing can continue
 * there.
 */
#include "api/fcb.h"

#include "api/dos_functions.h"
#include "api/dos_result.h"

namespace api {

uint16_t dos_parse_file_name(sys::FarPtr from, sys::FarPtr fcb, uint8_t options) {
  sys::Regs r;
  r.ah() = kDosParseFileName;
  r.al() = options;
  r.ds = from.seg;
  r.si = from.off;
  r.es = fcb.seg;
  r.di = fcb.off;
  dos_call(r);
  return r.si;
}

}  // namespace api
