// The keys that lead the catalogue from its first entry to a module's,
// worked out from the catalogue's own table, so that a test that runs every
// module needs nothing of a new one but its entry on the disk.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "client/catalogue/activity_table.h"

namespace test_support {

struct CatalogueKey {
  const char* script_name;  // as a script's `key` names it
  uint16_t bios_key;        // scan code and character, as the BIOS buffer holds it
};

// The menu moves by one entry with Right and Left and by a row of two with
// Down and Up, wrapping at both ends; the keys take the shorter way round.
inline std::vector<CatalogueKey> keys_to_entry(int16_t index) {
  const int forward = index;
  const int backward = (client::kActivityCount - index) % client::kActivityCount;
  const bool ahead = forward / 2 + forward % 2 <= backward / 2 + backward % 2;
  const int steps = ahead ? forward : backward;
  std::vector<CatalogueKey> keys;
  for (int i = 0; i < steps / 2; ++i) {
    keys.push_back(ahead ? CatalogueKey{"Down", 0x5000} : CatalogueKey{"Up", 0x4800});
  }
  if (steps % 2 != 0) {
    keys.push_back(ahead ? CatalogueKey{"Right", 0x4D00} : CatalogueKey{"Left", 0x4B00});
  }
  return keys;
}

// The first entry of the catalogue that starts module file `file`, or -1.
inline int16_t first_entry_of(const char* file) {
  for (int16_t i = 0; i < client::kActivityCount; ++i) {
    if (std::strcmp(client::kActivities[i].module_file, file) == 0) return i;
  }
  return -1;
}

}  // namespace test_support
