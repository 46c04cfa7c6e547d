#include "pc/core/routines.h"

#include <stdexcept>

namespace pc {

sys::FarPtr RoutineTable::add(std::string name, Fn fn, int owner) {
  const uint32_t index = uint32_t(routines_.size());
  const uint32_t offset = kFirstOffset + 4u * index;
  if (offset > kLastOffset) throw std::runtime_error("routine segment is full");
  routines_.push_back(Routine{std::move(name), std::move(fn), owner, true});
  const sys::FarPtr at{uint16_t(offset), kSegment};
  uint8_t* b = memory_.bytes() + at.linear();
  b[0] = 0xFE;
  b[1] = 0x38;
  b[2] = uint8_t(index);
  b[3] = uint8_t(index >> 8);
  return at;
}

void RoutineTable::remove_owner(int owner) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    Routine& r = routines_[i];
    if (!r.live || r.owner != owner) continue;
    r.live = false;
    r.fn = nullptr;
    uint8_t* b = memory_.bytes() + sys::FarPtr{uint16_t(kFirstOffset + 4 * i), kSegment}.linear();
    b[0] = b[1] = b[2] = b[3] = 0;
  }
}

}  // namespace pc
