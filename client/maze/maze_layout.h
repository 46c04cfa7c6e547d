// Where the maze lies on the screen: a grid of square cells between the
// title row and the message row, its walls on the lines between cells.
#pragma once

#include <cstdint>

namespace client {

// 18 cells across, 10 down, 16 pixels each: walls on every 16th pixel line
// from (16, 16) to (304, 176). The columns of text outside it (0, 1 and
// 38's right half, 39) hold the entrance's and the exit's arrows.
constexpr int16_t kCellPixels = 16;
constexpr int16_t kMazeColumns = 18;
constexpr int16_t kMazeRows = 10;
constexpr int16_t kMazeCells = kMazeColumns * kMazeRows;
constexpr int16_t kMazeLeft = 16;
constexpr int16_t kMazeTop = 16;
constexpr int16_t kMazeRight = kMazeLeft + kMazeColumns * kCellPixels;
constexpr int16_t kMazeBottom = kMazeTop + kMazeRows * kCellPixels;

// The middle of a cell, where the trace starts.
constexpr int16_t cell_middle_x(int16_t column) {
  return int16_t(kMazeLeft + column * kCellPixels + kCellPixels / 2);
}
constexpr int16_t cell_middle_y(int16_t row) {
  return int16_t(kMazeTop + row * kCellPixels + kCellPixels / 2);
}

// A trace past the right wall has gone out through the exit; the exit's
// arrow begins further right, so the trace never reaches it.
constexpr int16_t kOutX = kMazeRight + 2;
constexpr int16_t kExitArrowX = kOutX + 2;

// The maze's colours: MO5 colours that CGA shows too (4, 8 and 12 are its
// black); the entrance's arrow in the trace's colour, as the trace begins
// there. Each group of 8 pixels has one foreground, so the trace shows in
// the walls' colour where it passes a group that holds a wall.
constexpr int16_t kWallColour = 6;
constexpr int16_t kTraceColour = 3;
constexpr int16_t kEntranceColour = kTraceColour;
constexpr int16_t kExitColour = 1;

}  // namespace client
