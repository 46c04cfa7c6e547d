// The adapters: one line of a table for each, the routines and the facts that
// differ from one adapter to another, so that the rest of the host never asks
// which adapter it runs on. A new adapter is a folder of adapters/ whose
// header declares its line (as cga/backend.h does), a number of
// AdapterBackend with its case in backend_for, and the line in the table of
// adapter_ops.cpp.
//
// The host's record keeps only a line's number: it lies in memory that every
// client can write, so it holds no address of the host's code; the routines
// stay in the table among the host's constants. Two lines are read:
// - ops(h) (host_state.h), the line the last service 10 chose: its drawing
//   routines, which draw on the adapter only from service 10 to service 29;
//   before and after, the line of no adapter draws nothing.
// - adapter_of(h) (host_state.h), the line of the adapter the host runs on
//   (the options' adapter and /NB), from the host's start whatever service 10
//   did: the facts and the calls that belong to the adapter itself.
#pragma once

#include <cstdint>

#include "host/base/host_options.h"
#include "host/base/screen_geometry.h"

namespace host {

struct HostData;

// The rows of the text window, on the screen: 0 <= top <= bottom <= 24.
struct TextWindowRows {
  uint16_t top = 0;
  uint16_t bottom = kTextRows - 1;

  uint16_t start() const { return uint16_t(top * kBytesPerRow); }
  uint16_t end() const { return uint16_t((bottom + 1) * kBytesPerRow); }
  uint16_t last_row_start() const { return uint16_t(bottom * kBytesPerRow); }
};

// What the host holds before its first service 10 has chosen an adapter: the
// adapter is still in the mode the host found, so nothing is drawn on it;
// clearing cells clears them in the planes only.
void no_adapter_pixel(uint16_t x, uint16_t y, uint8_t colour);
void no_adapter_group(uint8_t forme, uint8_t fg, uint8_t bg, uint16_t offset);
void no_adapter_clear_cells(uint8_t column, uint8_t row, uint8_t width, uint8_t height);
void no_adapter_scroll_text_window(HostData& h, const TextWindowRows& w, bool smooth);
void no_adapter_clear_text_window(HostData& h, const TextWindowRows& w);

// What an adapter without the call does: nothing.
void no_border(uint8_t colour);
void no_palette_select(uint8_t id, uint8_t value);
void no_colour_set_up(HostData& h);

// The BIOS palette call for the border (AX = 1001h) with the EGA palette value
// of MO5 colour `colour` (0..15): what EGA's line does, and what the escape
// 0x1B 0x6n asks of every adapter's BIOS.
void set_border_colour(uint8_t colour);

// The adapter number of the options is the BIOS mode of its graphics (or, for
// Hercules, of its text): the mode set through INT 10h itself, so that the
// host's own BIOS video hook sees it as it sees the rest of service 10.
void set_bios_graphics_mode(uint16_t adapter);

struct AdapterOps {
  // The drawing routines, read through ops(h).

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
  // The text window's rows moved up one character row in video memory (with
  // `smooth`, a pixel line at a time), or cleared there; the planes are the
  // caller's. What they uncover shows the current background, in the
  // monochrome sets their dark colour; on CGA the colour record follows.
  // Block moves and fills of whole rows, never group by group.
  void (*scroll_text_window)(HostData& h, const TextWindowRows& w,
                             bool smooth) = no_adapter_scroll_text_window;
  void (*clear_text_window)(HostData& h, const TextWindowRows& w) = no_adapter_clear_text_window;

  // The adapter itself, read through adapter_of(h).

  // Service 10, the first time: the adapter's graphics mode, given the
  // options' adapter number.
  void (*set_graphics_mode)(uint16_t adapter) = set_bios_graphics_mode;
  // Service 10: colour_map filled for the adapter and its palette set.
  void (*set_up_colours)(HostData& h) = no_colour_set_up;
  // The border set to MO5 colour `colour` (0..15), by service 3 and the
  // escape 0x1B 0x20 0x6n.
  void (*set_border)(uint8_t colour) = no_border;
  // Service 4: the BIOS colour palette call (AH = 0Bh) with BH = id and
  // BL = value.
  void (*select_palette)(uint8_t id, uint8_t value) = no_palette_select;
  // False where the adapter shows no colours (Hercules): a recolour leaves
  // its picture as it was, and inverse video inverts the pixels instead.
  bool shows_colours = true;
  // True where four adapter colours serve the sixteen MO5 colours (CGA): the
  // colour rules keep a group's foreground and background apart (alt_colour),
  // so the couleur byte does not tell which pair a group shows, and the pair
  // is kept in the CGA colour record.
  bool records_colours = false;
  // The lit colour of /NB, which /B draws its pixels in.
  uint8_t monochrome_foreground = 7;
  // The adapter colour of white.
  uint8_t white = 15;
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

// The line for the adapter (4, 7, 13) and the monochrome option; for any
// other value the line of no adapter.
inline AdapterBackend backend_for(uint16_t adapter, bool monochrome) {
  switch (adapter) {
    case kCga:
      return monochrome ? kCgaMonoBackend : kCgaBackend;
    case kEga:
      return monochrome ? kEgaMonoBackend : kEgaBackend;
    case kHercules:
      // A monochrome screen already: the option changes nothing.
      return kHerculesBackend;
    default:
      return kNoBackend;
  }
}

// The table, by AdapterBackend (adapter_ops.cpp).
extern const AdapterOps kAdapterTable[kBackendCount];

// The line of a number; a number that names none (a client may have written
// it) gives that of no adapter.
inline const AdapterOps& backend_ops(uint8_t backend) {
  return kAdapterTable[backend < kBackendCount ? backend : uint8_t{kNoBackend}];
}

// Whether a service 10 has chosen an adapter's routines.
inline bool adapter_chosen(uint8_t backend) {
  return backend != kNoBackend && backend < kBackendCount;
}

}  // namespace host
