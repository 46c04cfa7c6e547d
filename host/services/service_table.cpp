#include "host/services/service_table.h"

#include "host/services/dispatcher_services.h"

namespace host {

namespace {
// A service whose subsystem is not part of this build yet: it changes nothing.
void not_built(sys::Regs&) {}
}  // namespace

const Service kServiceTable[kServiceCount] = {
    not_built,                 // 0 read a point's colour
    not_built,                 // 1 set a colour_map entry
    not_built,                 // 2 write a plane byte
    not_built,                 // 3 set the current colours
    not_built,                 // 4 CGA background / palette
    not_built,                 // 5 draw a point
    not_built,                 // 6 save a screen block
    select_forme_plane,        // 7
    not_built,                 // 8 set an alt_colour entry
    not_built,                 // 9 beep
    not_built,                 // 10 enter graphics mode
    not_built,                 // 11 read a plane byte
    not_built,                 // 12 draw a line
    not_built,                 // 13 draw a screen block
    not_built,                 // 14 invert a group
    not_built,                 // 15 extended glyph table
    not_built,                 // 16 text cursor line
    query_adapter,             // 17
    not_built,                 // 18 Caps Lock
    not_built,                 // 19 light-pen position
    not_built,                 // 20 EGA palette
    select_couleur_plane,      // 21
    not_built,                 // 22 exchange a screen-state value
    not_built,                 // 23 recognise a character
    not_built,                 // 24 play a note
    not_built,                 // 25 key waiting
    not_built,                 // 26 move the text cursor, pen character
    not_built,                 // 27 read key
    not_built,                 // 28 define a glyph
    not_built,                 // 29 leave graphics mode
    not_built,                 // 30 clear text cells
    not_built,                 // 31 light-pen button
    not_built,                 // 32 hard copy
    not_built,                 // 33 invert text cells
    not_built,                 // 34 draw a circle
    not_built,                 // 35 character output
};

void catch_all(uint16_t*, uint16_t*, uint16_t*, uint16_t*, uint16_t*, uint16_t*, uint16_t*,
               uint16_t*, uint16_t*, uint16_t*, uint16_t*, uint16_t*) {}

}  // namespace host
