// The activities on the disk, as the catalogue shows them.
#pragma once

#include <cstdint>

namespace client {

struct ActivityEntry {
  int16_t icon_fg;  // MO5 colours of the entry's icon
  int16_t icon_bg;
  const char* module_file;  // DOS file name of the activity's module
  const char* title;        // MO5 encoded
};

constexpr int16_t kActivityCount = 14;
extern const ActivityEntry kActivities[kActivityCount];

// The one value the module receives: it tells the entries that share a
// module apart. It goes with the entry's index, not with the entry.
int16_t variant_of(int16_t index);

// Where entry `index` is drawn (columns and rows from 0): its icon of 2 x 2
// extended glyphs at (icon_column, icon_row) and the row below, its title
// at (title_column, title_row). Two entries a row of three text rows.
struct EntryPlace {
  int16_t icon_column;
  int16_t icon_row;
  int16_t title_column;
  int16_t title_row;
};
EntryPlace place_of(int16_t index);

}  // namespace client
