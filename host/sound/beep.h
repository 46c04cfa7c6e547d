// The bell: the beep of service 9 and of the control code 0x07.
#pragma once

namespace host {

void beep();

}  // namespace host
