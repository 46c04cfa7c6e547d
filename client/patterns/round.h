// One round: the model shown for a while and hidden, the copy painted with
// the pen or the keys, then both grids read back from the screen and
// compared cell by cell, the differences inverted.
#pragma once

#include <cstdint>

#include "client/module_kit/module.h"
#include "client/patterns/rounds.h"

namespace client {

// What lasts from round to round of a game: the numbers at random and the
// look picked last.
struct Session {
  Random random;
  uint8_t chosen;
};

enum RoundEnd : uint8_t { kCopyRight, kCopyWrong, kStopped };

// The rows of the module's messages, below the palette.
constexpr MessageLine kMessages{22, 7};
constexpr MessageLine kPrompt{23, 6};

RoundEnd play_round(const RoundPlan& plan, Session& s);

}  // namespace client
