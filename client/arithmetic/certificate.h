// The certificate of a session: a page inside a double border, with two
// stars round the score, the level, and a word for the child; what the
// printer's hard copy puts on paper.
#pragma once

#include <cstdint>

#include "client/arithmetic/questions.h"

namespace client {

// The score's lower row, in double size: "8 sur 10".
constexpr uint8_t kScoreRow = 13;

// The certificate drawn over rows 1 to 22 (the title row and the two rows
// below stay as they are).
void draw_certificate(Level level, uint8_t score, uint8_t questions);

}  // namespace client
