#include "host/services/service_table.h"

#include "host/input/keyboard_services.h"
#include "host/screen/char_output.h"
#include "host/screen/clear_cells.h"
#include "host/screen/colours.h"
#include "host/screen/cursor.h"
#include "host/screen/point_colour.h"
#include "host/services/dispatcher_services.h"
#include "host/shell/graphics_mode.h"

namespace host {

namespace {
// A service whose subsystem is not part of this build yet: it changes nothing.
void not_built(sys::Regs&) {}
}  // namespace

const Service kServiceTable[kServiceCount] = {
    service_point_colour,      // 0
    service_set_colour_map,    // 1
    service_write_plane_byte,  // 2
    service_set_colours,       // 3
    service_cga_palette,       // 4
    not_built,                 // 5 draw a point
    not_built,                 // 6 save a screen block
    select_forme_plane,        // 7
    service_set_alt_colour,    // 8
    not_built,                 // 9 beep
    service_enter_graphics,    // 10
    service_read_plane_byte,   // 11
    not_built,                 // 12 draw a line
    not_built,                 // 13 draw a screen block
    not_built,                 // 14 invert a group
    service_set_glyph_table,   // 15
    service_cursor_line,       // 16
    query_adapter,             // 17
    service_caps_lock,         // 18
    not_built,                 // 19 light-pen position
    service_ega_palette,       // 20
    select_couleur_plane,      // 21
    service_exchange_state,    // 22
    service_recognise,         // 23
    not_built,                 // 24 play a note
    service_key_waiting,       // 25
    service_pen_character,     // 26
    service_read_key,          // 27
    service_define_glyph,      // 28
    service_leave_graphics,    // 29
    service_clear_cells,       // 30
    not_built,                 // 31 light-pen button
    not_built,                 // 32 hard copy
    not_built,                 // 33 invert text cells
    not_built,                 // 34 draw a circle
    service_put_char,          // 35
};

void catch_all(uint16_t*, uint16_t*, uint16_t*, uint16_t*, uint16_t*, uint16_t*, uint16_t*,
               uint16_t*, uint16_t*, uint16_t*, uint16_t*, uint16_t*) {}

}  // namespace host
