// The operations that send escape and position sequences. Each byte of a
// sequence is a write of its own.
#include "api/mo5_screen.h"
#include "client/binding/host_binding.h"
#include "client/binding/mo5_text.h"
#include "client/binding/text_channel.h"

namespace client {

namespace {

constexpr int16_t kLastRow = api::kMo5Rows - 1;
constexpr int16_t kLastColumn = api::kMo5Columns - 1;

void escape(uint8_t code) {
  channel_byte(kEscape);
  channel_byte(code);
}

void colour_escapes(int16_t fg, int16_t bg) {
  if (fg != kKeep) escape(uint8_t(kForeground + fg));
  if (bg != kKeep) escape(uint8_t(kBackground + bg));
}

}  // namespace

void screen_clear(int16_t fg, int16_t bg, int16_t border) {
  colour_escapes(fg, bg);
  if (border != kKeep) {
    channel_byte(kEscape);
    channel_byte(kTextWindowPrefix);
    channel_byte(uint8_t(kBorder + border));
  }
  channel_byte(kClearTextWindow);
}

void text_colours(int16_t fg, int16_t bg, int16_t inverse) {
  colour_escapes(fg, bg);
  // The inverse escape toggles; any value but kKeep sends it, 0 included.
  if (inverse != kKeep) escape(kInverse);
}

void text_size(int16_t wide, int16_t tall) {
  int16_t code = 0;
  if (wide != 0) code = int16_t((code & 1) | 2 * wide);
  if (tall != 0) code = int16_t((code & 2) | tall);
  escape(uint8_t(kCharSize + code));
}

void text_at(int16_t column, int16_t row, int16_t cursor) {
  if (row > kLastRow) row = kLastRow;
  if (column > kLastColumn) column = kLastColumn;
  channel_byte(kPosition);
  channel_byte(uint8_t(kPositionBase + row));
  // The host counts columns from 1.
  channel_byte(uint8_t(kPositionBase + 1 + column));
  if (cursor == 0) channel_byte(kCursorOff);
  if (cursor == 1) channel_byte(kCursorOn);
}

}  // namespace client
