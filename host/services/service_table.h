// The 36 services of INT 61h, by service code.
#pragma once

#include <cstdint>

#include "sys/regs.h"

namespace host {

constexpr uint8_t kServiceCount = 36;

// A service reads its arguments from the caller's saved registers and
// writes its results into them; registers it does not name as results are
// left as the caller set them.
using Service = void (*)(sys::Regs& frame);

extern const Service kServiceTable[kServiceCount];

// What codes 36 to 255 reach: given every word of the frame, it changes none.
void catch_all(uint16_t* bp, uint16_t* di, uint16_t* si, uint16_t* ds, uint16_t* es, uint16_t* dx,
               uint16_t* cx, uint16_t* bx, uint16_t* ax, uint16_t* ip, uint16_t* cs,
               uint16_t* flags);

}  // namespace host
