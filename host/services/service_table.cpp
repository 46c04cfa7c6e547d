/*
 * Builds, at compile time, the table that the INT 61h dispatcher indexes with the code in AH.
 * service_table() fills a TableBuilder through serve(), a static_assert checks the flags it
 * leaves, and the table part alone becomes kServiceTable. The dispatcher calls an entry without
 * testing it for null, so this build check is what guarantees a routine behind each code below
 * kServiceCount. Higher codes go to catch_all.
 */
#include "host/services/service_table.h"

#include "host/blocks/block_services.h"
#include "host/input/keyboard_services.h"
#include "host/input/light_pen_services.h"
#include "host/printer/hard_copy.h"
#include "host/screen/graphics/circle.h"
#include "host/screen/graphics/draw_point.h"
#include "host/screen/graphics/invert.h"
#include "host/screen/graphics/line.h"
#include "host/screen/graphics/read_point_colour.h"
#include "host/screen/planes/clear_cells.h"
#include "host/screen/planes/colours.h"
#include "host/screen/text/char_output.h"
#include "host/screen/text/char_pen.h"
#include "host/screen/text/cursor.h"
#include "host/services/dispatcher_services.h"
#include "host/shell/graphics_mode.h"
#include "host/sound/notes.h"
#include "host/sound/speaker.h"

namespace host {

namespace {

// Each code's routine set by the code's name; which codes got one is kept
// alongside, so that the build can check that none was forgotten.
struct TableBuilder {
  ServiceTable table{};
  // Starts all false; one flag still false after service_table() has run marks a null entry in
  // `table`.
  bool served[api::kServiceCount] = {};

  // A second call for the same code replaces the first routine and leaves the flag true. A code
  // outside the arrays stops the build, because constant evaluation rejects the index.
  constexpr void serve(api::HostService code, Service service) {
    table.by_code[code] = service;
    served[code] = true;
  }
};

// The order of the calls does not matter, since the code's value picks the slot. A new service
// needs its code below kServiceCount and a line here.
constexpr TableBuilder service_table() {
  TableBuilder t;
  t.serve(api::kServicePointColour, service_point_colour);
  t.serve(api::kServiceSetColourMap, service_set_colour_map);
  t.serve(api::kServiceWritePlaneByte, service_write_plane_byte);
  t.serve(api::kServiceSetColours, service_set_colours);
  t.serve(api::kServiceCgaPalette, service_cga_palette);
  t.serve(api::kServiceDrawPoint, service_draw_point);
  t.serve(api::kServiceSaveBlock, service_save_block);
  t.serve(api::kServiceSelectFormePlane, select_forme_plane);
  t.serve(api::kServiceSetAltColour, service_set_alt_colour);
  t.serve(api::kServiceBeep, service_beep);
  t.serve(api::kServiceEnterGraphics, service_enter_graphics);
  t.serve(api::kServiceReadPlaneByte, service_read_plane_byte);
  t.serve(api::kServiceDrawLine, service_draw_line);
  t.serve(api::kServiceDrawBlock, service_draw_block);
  t.serve(api::kServiceInvertGroup, service_invert_group);
  t.serve(api::kServiceGlyphTable, service_set_glyph_table);
  t.serve(api::kServiceCursorLine, service_cursor_line);
  t.serve(api::kServiceAdapter, query_adapter);
  t.serve(api::kServiceCapsLock, service_caps_lock);
  t.serve(api::kServiceLightPenPosition, service_light_pen_position);
  t.serve(api::kServiceEgaPalette, service_ega_palette);
  t.serve(api::kServiceSelectCouleurPlane, select_couleur_plane);
  t.serve(api::kServiceExchangeState, service_exchange_state);
  t.serve(api::kServiceRecognise, service_recognise);
  t.serve(api::kServicePlayNote, service_play_note);
  t.serve(api::kServiceKeyWaiting, service_key_waiting);
  t.serve(api::kServicePenCharacter, service_pen_character);
  t.serve(api::kServiceReadKey, service_read_key);
  t.serve(api::kServiceDefineGlyph, service_define_glyph);
  t.serve(api::kServiceLeaveGraphics, service_leave_graphics);
  t.serve(api::kServiceClearCells, service_clear_cells);
  t.serve(api::kServiceLightPenButton, service_light_pen_button);
  t.serve(api::kServiceHardCopy, service_hard_copy);
  t.serve(api::kServiceInvertCells, service_invert_cells);
  t.serve(api::kServiceDrawCircle, service_draw_circle);
  t.serve(api::kServicePutChar, service_put_char);
  return t;
}

constexpr bool every_code_served(const TableBuilder& t) {
  for (const bool served : t.served) {
    if (!served) return false;
  }
  return true;
}

constexpr TableBuilder kBuilt = service_table();
// Raising kServiceCount without a matching serve() call stops the build here, before a null
// pointer can reach the dispatcher.
static_assert(every_code_served(kBuilt), "a service code without a routine");

}  // namespace

// The extern declaration in service_table.h gives this constant external linkage; without that
// include, constexpr would make it local to this file and the dispatcher would not link.
constexpr ServiceTable kServiceTable = kBuilt.table;

// The empty body leaves the caller's saved registers untouched: a call with AH = 36 comes back
// with AH still 36.
void catch_all(uint16_t*, uint16_t*, uint16_t*, uint16_t*, uint16_t*, uint16_t*, uint16_t*,
               uint16_t*, uint16_t*, uint16_t*, uint16_t*, uint16_t*) {}

}  // namespace host
