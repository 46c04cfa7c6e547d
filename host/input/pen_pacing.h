// The light-pen button call's time slice: it returns no sooner than the
// pacing interval after the previous call returned, so that a client polling
// in a loop runs at the pace MO5 software expects.
#pragma once

namespace host {

// Waits, with interrupts enabled, until the BIOS tick count has moved on by
// the pacing interval since the previous wait ended; the first wait of the
// host's run ends at once. The midnight roll-over of the count does not
// stretch the wait.
void wait_pen_pacing();

}  // namespace host
