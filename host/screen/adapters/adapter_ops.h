// The adapter back-ends: for each adapter one set of four routines that show
// groups of the planes in video memory, chosen once per service 10. The
// host's record keeps only the back-end's number: it lies in memory that
// every client can write, so it holds no address of the host's code; the
// routines stay in a table among the host's constants.
#pragma once

#include <cstdint>

#include "host/base/screen_geometry.h"

namespace host {

// What the host holds before its first service 10 has chosen an adapter: the
// adapter is still in the mode the host found, so nothing is drawn on it;
// clearing cells clears them in the planes only.
void no_adapter_pixel(uint16_t x, uint16_t y, uint8_t colour);
void no_adapter_group(uint8_t forme, uint8_t fg, uint8_t bg, uint16_t offset);
void no_adapter_clear_cells(uint8_t column, uint8_t row, uint8_t width, uint8_t height);

struct AdapterOps {
  // One adapter pixel set to an adapter colour, or inverted for 0xFF; the
  // planes are not touched.
  void (*plot_pixel)(uint16_t x, uint16_t y, uint8_t colour) = no_adapter_pixel;
  // The group at plane offset `offset` shown with the bits of `forme`: fg
  // where a bit is 1, bg where it is 0, the most significant bit leftmost.
  // Nothing is recorded (the cursor, the pointer).
  void (*draw_overlay_byte)(uint8_t forme, uint8_t fg, uint8_t bg,
                            uint16_t offset) = no_adapter_group;
  // A rectangle of text cells (column and row from 1) cleared in the planes
  // and on the adapter (service 30).
  void (*clear_cells)(uint8_t column, uint8_t row, uint8_t width,
                      uint8_t height) = no_adapter_clear_cells;
  // As draw_overlay_byte, for every lasting change; on CGA it also records
  // the colour pair in the CGA colour record.
  void (*draw_byte)(uint8_t forme, uint8_t fg, uint8_t bg, uint16_t offset) = no_adapter_group;
};

// The CGA colour record: one pair for each group of the planes.
constexpr uint16_t kCgaRecordSize = kPlaneSize;

enum AdapterBackend : uint8_t {
  kNoBackend = 0,  // before the first service 10, and after service 29
  kCgaBackend,
  kCgaMonoBackend,
  kEgaBackend,
  kEgaMonoBackend,
  kHerculesBackend,
  kBackendCount,
};

// The back-end for the adapter (4, 7, 13) and the monochrome option; for any
// other value no adapter.
AdapterBackend backend_for(uint16_t adapter, bool monochrome);

// The routines of a back-end; a number that names none (a client may have
// written it) gives those of no adapter.
const AdapterOps& backend_ops(uint8_t backend);

// Whether a service 10 has chosen an adapter's routines.
inline bool adapter_chosen(uint8_t backend) {
  return backend != kNoBackend && backend < kBackendCount;
}

}  // namespace host
