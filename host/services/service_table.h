// The 36 services of INT 61h, by service code (api/host_services.h).
#pragma once

#include <cstdint>

#include "api/host_services.h"
#include "sys/regs.h"

namespace host {

// A service reads its arguments from the caller's saved registers and
// writes its results into them; registers it does not name as results are
// left as the caller set them.
using Service = void (*)(sys::Regs& frame);

struct ServiceTable {
  Service by_code[api::kServiceCount];
};

extern const ServiceTable kServiceTable;

// What codes 36 to 255 reach: given every word of the frame, it changes none.
void catch_all(uint16_t* bp, uint16_t* di, uint16_t* si, uint16_t* ds, uint16_t* es, uint16_t* dx,
               uint16_t* cx, uint16_t* bx, uint16_t* ax, uint16_t* ip, uint16_t* cs,
               uint16_t* flags);

}  // namespace host
