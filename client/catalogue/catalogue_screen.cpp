/*
 * Paints the menu screen and draws single titles again on request. draw_catalogue clears the
 * screen first, then loads the glyph shapes, then prints the entries that use them and the bottom
 * line. Colours and inverse are host state that outlasts each function, so draw_title looks the
 * way its caller last set them. highlight_first_entry belongs after draw_catalogue, whose clearing
 * would wipe it.
 */
#include "client/catalogue/catalogue_screen.h"

#include "client/binding/host_binding.h"
#include "client/catalogue/activity_table.h"
#include "client/catalogue/icon_glyphs.h"

namespace client {

namespace {

constexpr int16_t kHeadingBackground = 4;
constexpr int16_t kBottomRow = 23;

void draw_heading() {
  screen_clear(kCatalogueTextColour, kCatalogueBackground, kCatalogueBackground);
  text_at(8, 0, 0);
  text_size(0, 0);
  // The inverse escape after the colours shows the heading in colour 4 on 6.
  text_colours(kCatalogueTextColour, kHeadingBackground, 0);
  print_text("   CATALOGUE DU DISQUE:   ");
  print_newline();
  text_colours(kCatalogueTextColour, kCatalogueBackground, 0);
}

void define_icon_glyphs() {
  for (int16_t g = 0; g < kIconGlyphCount; ++g) glyph_define(g, kIconGlyphs[g]);
}

void draw_entry(int16_t index) {
  const ActivityEntry& e = kActivities[index];
  const EntryPlace p = place_of(index);
  text_colours(e.icon_fg, e.icon_bg, kKeep);
  // Four codes in a row make one 2 x 2 icon: entry 3 starts at 128 + 12 = 140, so its top row is
  // 140, 141 and its bottom row 142, 143.
  const uint8_t first = uint8_t(kFirstExtendedGlyph + 4 * index);
  const uint8_t top[2] = {first, uint8_t(first + 1)};
  const uint8_t bottom[2] = {uint8_t(first + 2), uint8_t(first + 3)};
  text_at(p.icon_column, p.icon_row, kKeep);
  print_bytes(top, 2);
  print_newline();
  text_at(p.icon_column, int16_t(p.icon_row + 1), kKeep);
  print_bytes(bottom, 2);
  print_newline();
  // draw_title sets no colours itself; without this the title would come out in the icon's.
  text_colours(kCatalogueTextColour, kCatalogueBackground, kKeep);
  draw_title(index);
}

struct BottomPiece {
  int16_t fg;
  int16_t bg;
  int16_t inverse;
  const char* text;
};

// The keys' names in the inverse of the label before them; the six pieces
// fill row 23 exactly, so nothing wraps or scrolls.
constexpr BottomPiece kBottomLine[] = {
    {7, 0, kKeep, "CHOIX:"},       {kKeep, kKeep, 1, "ENT"}, {3, 0, kKeep, "  OPTION SUIV.:"},
    {kKeep, kKeep, 1, " ESPACE "}, {6, 0, kKeep, " FIN:"},   {kKeep, kKeep, 1, "ESC"},
};

void draw_bottom_line() {
  text_at(0, kBottomRow, kKeep);
  for (const BottomPiece& piece : kBottomLine) {
    text_colours(piece.fg, piece.bg, piece.inverse);
    // The texts add up to 6 + 3 + 15 + 8 + 5 + 3 = 40 characters, a sum that any rewording has to
    // keep.
    print_text(piece.text);
  }
  text_colours(kCatalogueTextColour, kCatalogueBackground, kKeep);
}

}  // namespace

void draw_title(int16_t index) {
  const EntryPlace p = place_of(index);
  text_at(p.title_column, p.title_row, kKeep);
  print_text(kActivities[index].title);
  print_newline();
}

void draw_catalogue() {
  draw_heading();
  define_icon_glyphs();
  for (int16_t i = 0; i < kActivityCount; ++i) draw_entry(i);
  draw_bottom_line();
}

void highlight_first_entry() {
  const EntryPlace p = place_of(0);
  text_at(p.title_column, p.title_row, kKeep);
  text_colours(kCatalogueTextColour, kCatalogueBackground, 1);
  print_text(kActivities[0].title);
  print_newline();
  text_colours(kKeep, kKeep, 1);
}

}  // namespace client
