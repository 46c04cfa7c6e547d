/*
 * Looks the host's record up in far data on each call.
 */
#include "host/base/host_state.h"

#include "sys/program.h"

namespace host {

HostData& state() {
  return sys::far_data<HostData>();
}

}  // namespace host
