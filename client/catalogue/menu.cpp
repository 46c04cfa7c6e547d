/*
 * Turns key presses into a choice: run_menu waits for a key, passes any but Enter and Stop to
 * move_of_key, redraws the old title plain and prints the new one in inverse. Nothing is drawn
 * before the first key, so the starting highlight has to be there already.
 */
#include "client/catalogue/menu.h"

#include "api/mo5_keys.h"
#include "client/binding/host_binding.h"
#include "client/catalogue/activity_table.h"
#include "client/catalogue/catalogue_screen.h"

namespace client {

namespace {}  // namespace

int16_t move_of_key(uint8_t code) {
  switch (code) {
    case api::kMo5KeyLeft:
    case api::kMo5KeyAccent:
      return -1;
    case api::kMo5KeyRight:
    case ' ':
      return 1;
    case api::kMo5KeyDown:
      return 2;
    case api::kMo5KeyUp:
      return -2;
    default:
      return 0;
  }
}

MenuChoice run_menu() {
  int16_t selection = 0;
  for (;;) {
    const uint8_t code = keys_wait(1).codes[0];
    if (code == api::kMo5KeyEnter) return {MenuAction::kStartActivity, selection};
    if (code == api::kMo5KeyStop) return {MenuAction::kLeave, selection};
    const int16_t d = move_of_key(code);
    text_colours(kCatalogueTextColour, kCatalogueBackground, kKeep);
    draw_title(selection);
    // Adding the count keeps the dividend from going negative, since % would keep the sign: with
    // 14 entries, up from 0 gives 12 and right from 13 gives 0.
    selection = int16_t((d + selection + kActivityCount) % kActivityCount);
    // The inverse stays on until the next key's plain redraw sets the
    // colours again.
    const EntryPlace p = place_of(selection);
    text_at(p.title_column, p.title_row, kKeep);
    text_colours(kKeep, kKeep, 1);
    print_text(kActivities[selection].title);
    print_newline();
  }
}

}  // namespace client
