/*
 * Gives each open file a slot whose index stays the same until the last reference goes, after
 * which add() may use it again.
 */
#include "pc/dos/system_file_table.h"

namespace pc::dos {

int SystemFileTable::add(OpenFile file) {
  for (int i = 0; i < kEntries; ++i) {
    if (!entries_[size_t(i)]) {
      entries_[size_t(i)] = std::make_unique<OpenFile>(std::move(file));
      entries_[size_t(i)]->references = 1;
      return i;
    }
  }
  return -1;
}

OpenFile* SystemFileTable::get(uint8_t index) {
  // FFh, the mark of an unused handle, gives null, so retain() and release() ignore it.
  return index < kEntries ? entries_[index].get() : nullptr;
}

void SystemFileTable::retain(uint8_t index) {
  if (OpenFile* f = get(index)) ++f->references;
}

void SystemFileTable::release(uint8_t index) {
  OpenFile* f = get(index);
  if (f != nullptr && --f->references <= 0) entries_[index].reset();
}

int SystemFileTable::in_use() const {
  int n = 0;
  for (const auto& e : entries_) n += e ? 1 : 0;
  return n;
}

}  // namespace pc::dos
