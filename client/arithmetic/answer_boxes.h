// The four answer boxes of a question: in a row across the screen, each a
// frame of 8 x 4 cells with its number in double size; the box chosen by
// the keys has a mark round it, in the gap cells, and the right box is
// shown inverted once the child has answered.
#pragma once

#include <cstdint>

#include "client/arithmetic/questions.h"

namespace client {

// Box i is at column kFirstBoxColumn + i * kBoxPitch, rows kBoxRow to
// kBoxRow + 3; its number's lower row is kBoxRow + 2.
constexpr uint8_t kBoxRow = 11;
constexpr uint8_t kBoxWidth = 8;
constexpr uint8_t kBoxHeight = 4;
constexpr uint8_t kBoxPitch = 10;
constexpr uint8_t kFirstBoxColumn = 1;

void draw_boxes(const Question& q);
// The mark round box `box`, or taken off.
void mark_box(uint8_t box, bool on);
// The box inverted: twice, it is as it was.
void invert_box(uint8_t box);
// The box under pixel (x, y), or -1.
int8_t box_at(int16_t x, int16_t y);
// The boxes and their marks cleared.
void clear_boxes();

}  // namespace client
