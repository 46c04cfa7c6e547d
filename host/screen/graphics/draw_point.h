// Drawing one point, for service 5 and every point of a circle or of a line
// drawn point by point: a pixel through apply_pen, or, while the pen
// character is set, that character printed in a text cell.
#pragma once

#include <cstdint>

#include "sys/regs.h"

namespace host {

struct AdapterOps;
struct HostData;

bool pixel_on_screen(int32_t x, int32_t y);

// The graphics position becomes (x, y), and the pen is applied there: to the
// pixel, or with the pen character to the cell at column x, row y.
// `adapter` is adapter_of(h), looked up once for a circle or a line.
void draw_point(HostData& h, const AdapterOps& adapter, int32_t x, int32_t y);

// Service 5: SI = x, CL = y.
void service_draw_point(sys::Regs& frame);

}  // namespace host
