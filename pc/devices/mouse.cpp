/*
 * Queues mouse input for the driver and signals it on the interrupt line, which take raises again
 * while reports remain, so that each interrupt need fetch only one.
 */
#include "pc/devices/mouse.h"

#include "pc/core/pic.h"

namespace pc {

void Mouse::move_to(int x, int y) {
  report({.kind = MouseReport::kMove, .x = x, .y = y});
}
void Mouse::press(Button button) {
  report({.kind = MouseReport::kPress, .button = button});
}
void Mouse::release(Button button) {
  report({.kind = MouseReport::kRelease, .button = button});
}

void Mouse::report(const MouseReport& r) {
  if (!listened_) return;
  // Queued before the line is raised, so the request never precedes its report.
  reports_.push_back(r);
  pic_.raise(kIrq);
}

std::optional<MouseReport> Mouse::take() {
  if (reports_.empty()) return std::nullopt;
  const MouseReport r = reports_.front();
  reports_.pop_front();
  // The request waits behind the in-service bit until the driver's EOI.
  if (!reports_.empty()) pic_.raise(kIrq);
  return r;
}

}  // namespace pc
