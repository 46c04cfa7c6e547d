/*
 * Wraps the DOS handle calls, each returning dos_call's DosResult unchanged. Create and open share
 * by_name, read and write share transfer, and close fills its own registers because it needs only
 * the handle.
 */
#include "api/dos_files.h"

#include "api/dos_functions.h"

namespace api {

namespace {

// CX carries the attributes for create; open passes 0 there and puts its access mode in AL.
DosResult by_name(DosFunction function, uint8_t al, uint16_t cx, sys::FarPtr name) {
  sys::Regs r;
  r.ah() = function;
  r.al() = al;
  r.cx = cx;
  r.ds = name.seg;
  r.dx = name.off;
  return dos_call(r);
}

DosResult transfer(DosFunction function, uint16_t handle, sys::FarPtr buffer, uint16_t count) {
  sys::Regs r;
  r.ah() = function;
  r.bx = handle;
  r.cx = count;
  r.ds = buffer.seg;
  r.dx = buffer.off;
  return dos_call(r);
}

}  // namespace

DosResult dos_create(sys::FarPtr name, uint16_t attributes) {
  return by_name(kDosCreate, 0, attributes, name);
}

DosResult dos_open(sys::FarPtr name, uint8_t access) {
  return by_name(kDosOpen, access, 0, name);
}

DosResult dos_close(uint16_t handle) {
  sys::Regs r;
  r.ah() = kDosClose;
  r.bx = handle;
  return dos_call(r);
}

DosResult dos_read(uint16_t handle, sys::FarPtr to, uint16_t count) {
  return transfer(kDosRead, handle, to, count);
}

DosResult dos_write(uint16_t handle, sys::FarPtr from, uint16_t count) {
  return transfer(kDosWrite, handle, from, count);
}

}  // namespace api
