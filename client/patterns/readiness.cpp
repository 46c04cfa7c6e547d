#include "client/patterns/readiness.h"

#include "client/module_kit/module.h"

namespace client {

Readiness poll_readiness() {
  const KeyText k = key_get();
  if (k.length != 0) {
    if (k.codes[0] == api::kMo5KeyStop) return Readiness::kEnd;
    if (k.codes[0] == ' ' || k.codes[0] == api::kMo5KeyEnter) return Readiness::kReady;
  }
  if (pen_presses().count != 0) return Readiness::kReady;
  // A second look at the keyboard before the pen's paced call answers a
  // key typed during the pace at once.
  if (key_poll() == 0) pen_buttons();
  return Readiness::kWaiting;
}

}  // namespace client
