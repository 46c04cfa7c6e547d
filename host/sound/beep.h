// The bell: the beep of service 9 and of the control code 0x07.
#pragma once

#include "sys/regs.h"

namespace host {

void beep();

void service_beep(sys::Regs& frame);  // 9

}  // namespace host
