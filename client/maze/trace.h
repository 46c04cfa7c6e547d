// The trace the child leads through the maze: exclusive-or points, so that
// the host's collision byte (service 22, selector 13) tells when one fell on
// a pixel already set, a wall; drawn again at the same places, the trace is
// gone and the maze is as it was.
#pragma once

#include <cstdint>

namespace client {

// A bit for each pixel of the screen that the trace has inverted, as the
// planes lay them out: y * 40 + x / 8, bit 7 the leftmost.
constexpr uint16_t kTraceBytes = 8000;

struct Trace {
  uint8_t* pixels;  // kTraceBytes, in the program's far data
  int16_t x, y;     // its head
  int16_t start_x, start_y;
};

enum class Lead : uint8_t {
  kMoved,    // the head is where it was led
  kTouched,  // a wall was touched: the trace is gone, its head at the start
  kOut,      // the head went out through the exit
};

// A trace of one point at (x, y), none before it.
void trace_begin(Trace& t, int16_t x, int16_t y);
// The head led to (x, y), kept inside the maze's box, point by point along
// the straight line, as a line is drawn; points the trace already has are
// passed over, so that the trace may cross itself.
Lead trace_lead(Trace& t, int16_t x, int16_t y);

}  // namespace client
