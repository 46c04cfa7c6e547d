// The field where a round's figures lie: cells of the rows between the
// status row and the question, each figure 2 x 2 cells at a place drawn at
// random, with at least one blank cell between two figures so that none
// touches another and each can be counted by the eye.
#pragma once

#include <cstdint>

#include "client/module_kit/module.h"

namespace client {

constexpr uint8_t kMaxFigures = 20;

// The cells a figure's top left cell may take: columns 1..37 and rows
// 3..15, so that its 2 x 2 cells stay in columns 1..38 and rows 3..16,
// a row clear of the status above and of the question below.
constexpr uint8_t kFieldFirstColumn = 1;
constexpr uint8_t kFieldLastColumn = 37;
constexpr uint8_t kFieldFirstRow = 3;
constexpr uint8_t kFieldLastRow = 15;
constexpr CellRect kFieldCells{0, kFieldFirstRow, api::kMo5Columns,
                               uint8_t(kFieldLastRow + 2 - kFieldFirstRow)};

struct Place {
  uint8_t column, row;
};

struct Field {
  uint8_t count;
  Place places[kMaxFigures];
};

// `count` figures (1..kMaxFigures) at places of their own. A figure shuts
// out the 5 x 5 top left cells round its own (25 of the field's 37 x 13
// = 481), so 19 figures shut out at most 475 and a place is always left:
// a few tries at random, then a scan from a place at random finds one.
Field scatter(Random& random, uint8_t count);

}  // namespace client
