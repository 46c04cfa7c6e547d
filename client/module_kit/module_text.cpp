/*
 * Rows that hold one message at a time: blanking the whole row first leaves no tail of a longer
 * text.
 */
#include "client/module_kit/module_text.h"

#include "client/module_kit/module.h"

namespace client {

void begin_line(MessageLine line) {
  text_colours(line.colour, kBlack, kKeep);
  clear_cells(CellRect{0, line.row, api::kMo5Columns, 1});
  text_at(1, line.row, kKeep);
}

void say(MessageLine line, const char* text) {
  begin_line(line);
  print_text(text);
}

}  // namespace client
