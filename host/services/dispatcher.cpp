#include "host/services/dispatcher.h"

#include "host/services/service_table.h"
#include "sys/machine.h"

namespace host {

SYS_INTERRUPT_HANDLER(service_dispatcher) {
  // Every service runs with interrupts enabled, whatever the caller had; the
  // return from the interrupt gives the caller its own flag back.
  sys::enable_interrupts();
  const uint8_t code = frame.ah();
  if (code >= api::kServiceCount) {
    catch_all(&frame.bp, &frame.di, &frame.si, &frame.ds, &frame.es, &frame.dx, &frame.cx,
              &frame.bx, &frame.ax, &frame.ip, &frame.cs, &frame.flags);
    return;
  }
  kServiceTable.by_code[code](frame);
}

}  // namespace host
