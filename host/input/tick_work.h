// The host's work on every BIOS timer tick, run by the INT 1Ch hook after the
// handler it replaced: a flash that is not held by a show ends when its
// ticks are up, the light pen's time on the screen runs down, and the text
// cursor takes its blinking step.
#pragma once

namespace host {

void tick_work();

}  // namespace host
