// The menu loop: keys move the highlight over the titles until Enter starts
// the selected activity or Escape leaves.
#pragma once

#include <cstdint>

namespace client {

enum class MenuAction : uint8_t { kStartActivity, kLeave };

struct MenuChoice {
  MenuAction action;
  int16_t selection;
};

// How far a key moves the selection (two entries a row); 0 for a key that
// only redraws the selected title.
int16_t move_of_key(uint8_t code);

// Runs with entry 0 highlighted until Enter or Escape.
MenuChoice run_menu();

}  // namespace client
