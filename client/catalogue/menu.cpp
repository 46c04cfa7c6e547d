#include "client/catalogue/menu.h"

#include "client/binding/host_binding.h"
#include "client/catalogue/activity_table.h"
#include "client/catalogue/catalogue_screen.h"

namespace client {

namespace {

// MO5 key codes. The accent code is also what End gives, and the first code
// of every accented letter.
enum KeyCode : uint8_t {
  kKeyEscape = 2,
  kKeyLeft = 8,
  kKeyRight = 9,
  kKeyDown = 10,
  kKeyUp = 11,
  kKeyEnter = 13,
  kKeyAccent = 0x16,
  kKeySpace = 32,
};

constexpr int16_t kTextColour = 6;
constexpr int16_t kBlack = 0;

}  // namespace

int16_t move_of_key(uint8_t code) {
  switch (code) {
    case kKeyLeft:
    case kKeyAccent:
      return -1;
    case kKeyRight:
    case kKeySpace:
      return 1;
    case kKeyDown:
      return 2;
    case kKeyUp:
      return -2;
    default:
      return 0;
  }
}

MenuChoice run_menu() {
  int16_t selection = 0;
  for (;;) {
    const uint8_t code = keys_wait(1).codes[0];
    if (code == kKeyEnter) return {MenuAction::kStartActivity, selection};
    if (code == kKeyEscape) return {MenuAction::kLeave, selection};
    const int16_t d = move_of_key(code);
    text_colours(kTextColour, kBlack, kKeep);
    draw_title(selection);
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
