// INT 61h, the door between the client and the host: the service code in
// AH, arguments in the other registers, results written back into the
// caller's saved registers.
#pragma once

#include "sys/program.h"

namespace host {

SYS_INTERRUPT_HANDLER(service_dispatcher);

}  // namespace host
