// The keyboard as the client sees it: PC keys translated into MO5 key codes.
#pragma once

#include "sys/regs.h"

namespace host {

void service_caps_lock(sys::Regs& frame);    // 18
void service_key_waiting(sys::Regs& frame);  // 25
void service_read_key(sys::Regs& frame);     // 27

}  // namespace host
