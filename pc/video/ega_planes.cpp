#include "pc/video/ega_planes.h"

#include <algorithm>
#include <cstring>

namespace pc {

namespace {

constexpr uint8_t rotate_right(uint8_t value, uint8_t count) {
  return count == 0 ? value : uint8_t((value >> count) | (value << (8 - count)));
}

}  // namespace

EgaPlanes::EgaPlanes(Log& log, const RegisterCell& map_mask)
    : log_(log), planes_(kPlaneSize, 0), map_mask_(map_mask) {
  registers_.values[kGcBitMask] = 0xFF;
  registers_.changed = 1;
}

void EgaPlanes::update_derived() {
  registers_.changed = 0;
  const RegisterCell* values = registers_.values;
  const auto write_mode = uint8_t(values[kGcMode] & 0x03);
  const auto function = uint8_t((values[kGcDataRotate] >> 3) & 0x03);
  const auto rotate = uint8_t(values[kGcDataRotate] & 0x07);
  set_reset_ = ega_bits::kSpreadNibble[values[kGcSetReset] & 0x0F];
  enable_set_reset_ = ega_bits::kSpreadNibble[values[kGcEnableSetReset] & 0x0F];
  bit_mask_ = ega_bits::replicate(uint8_t(values[kGcBitMask]));
  write_mode_ = write_mode;
  function_ = function;
  rotate_ = rotate;
  plain_write_ = write_mode == 0 && function == kReplace && rotate == 0;
}

void EgaPlanes::clear() {
  ++writes_;
  std::fill(planes_.begin(), planes_.end(), 0);
}

uint8_t EgaPlanes::window_read(uint32_t offset) {
  latches_ = planes_[offset & (kPlaneSize - 1)];
  if (registers_.values[kGcMode] & 0x08) {
    // Read mode 1: a bit is 1 where the pixel's colour matches the colour
    // compare register in the planes that colour don't care includes.
    const uint32_t care = ega_bits::kSpreadNibble[registers_.values[kGcColourDontCare] & 0x0F];
    const uint32_t differ =
        (latches_ ^ ega_bits::kSpreadNibble[registers_.values[kGcColourCompare] & 0x0F]) & care;
    const uint32_t any = differ | (differ >> 16);
    return uint8_t(~(any | (any >> 8)));
  }
  return uint8_t(latches_ >> (8 * (registers_.values[kGcReadMapSelect] & 0x03)));
}

void EgaPlanes::window_write(uint32_t offset, uint8_t value) {
  ++writes_;
  if (registers_.changed) update_derived();
  uint32_t& cell = planes_[offset & (kPlaneSize - 1)];
  // The map mask changes between the two writes of every group a program
  // draws: it is read as it stands.
  const uint32_t plane_mask = ega_bits::kSpreadNibble[map_mask_ & 0x0F];
  if (plain_write_) {
    const uint32_t data =
        (ega_bits::replicate(value) & ~enable_set_reset_) | (set_reset_ & enable_set_reset_);
    const uint32_t result = (data & bit_mask_) | (latches_ & ~bit_mask_);
    cell = (cell & ~plane_mask) | (result & plane_mask);
    return;
  }
  uint32_t data;
  switch (write_mode_) {
    case 0:
      data = ega_bits::replicate(rotate_right(value, rotate_));
      data = (data & ~enable_set_reset_) | (set_reset_ & enable_set_reset_);
      break;
    case 1:
      // The latches as they are: the copy of a whole pixel group.
      cell = (cell & ~plane_mask) | (latches_ & plane_mask);
      return;
    case 2:
      data = ega_bits::kSpreadNibble[value & 0x0F];
      break;
    default:
      write_mode_3();
      return;
  }
  switch (function_) {
    case kAnd:
      data &= latches_;
      break;
    case kOr:
      data |= latches_;
      break;
    case kXor:
      data ^= latches_;
      break;
    default:
      break;
  }
  const uint32_t result = (data & bit_mask_) | (latches_ & ~bit_mask_);
  cell = (cell & ~plane_mask) | (result & plane_mask);
}

// A program scrolls the planes with a REP MOVSB that stores the latches:
// write mode 1, or a bit mask of 00h in write modes 0 and 2. Each read loads
// the latches and each write stores them in the planes the map mask enables,
// so that case moves whole words. A fill in place, with set/reset on every
// plane, needs no byte read either; any other move goes byte by byte, as the
// instruction does.
void EgaPlanes::window_copy(uint32_t to, uint32_t from, uint32_t count) {
  ++writes_;
  if (registers_.changed) update_derived();
  if (count == 0) return;
  if (write_mode_ == 1 || (write_mode_ != 3 && bit_mask_ == 0)) {
    copy_latches(to, from, count);
  } else if (plain_write_ && enable_set_reset_ == 0xFFFFFFFFu) {
    fill_from_set_reset(to, from, count);
  } else {
    for (uint32_t i = 0; i < count; ++i) {
      EgaPlanes::window_write(to + i, EgaPlanes::window_read(from + i));
    }
  }
}

void EgaPlanes::copy_latches(uint32_t to, uint32_t from, uint32_t count) {
  const uint32_t plane_mask = ega_bits::kSpreadNibble[map_mask_ & 0x0F];
  const bool inside = from + count <= kPlaneSize && to + count <= kPlaneSize;
  // Moving down, or without overlap, the byte-by-byte order changes nothing
  // that a block move would not give.
  if (inside && plane_mask == 0xFFFFFFFFu && (to <= from || to >= from + count)) {
    std::memmove(&planes_[to], &planes_[from], count * sizeof(uint32_t));
    latches_ = planes_[from + count - 1];
    return;
  }
  for (uint32_t i = 0; i < count; ++i) {
    latches_ = planes_[(from + i) & (kPlaneSize - 1)];
    uint32_t& cell = planes_[(to + i) & (kPlaneSize - 1)];
    cell = (cell & ~plane_mask) | (latches_ & plane_mask);
  }
}

// Set/reset supplies every plane, so the bytes read do not matter: each read
// only loads the latches, which the bit mask lets through where it is 0.
void EgaPlanes::fill_from_set_reset(uint32_t to, uint32_t from, uint32_t count) {
  const uint32_t plane_mask = ega_bits::kSpreadNibble[map_mask_ & 0x0F];
  const uint32_t fill = set_reset_ & bit_mask_;
  for (uint32_t i = 0; i < count; ++i) {
    latches_ = planes_[(from + i) & (kPlaneSize - 1)];
    uint32_t& cell = planes_[(to + i) & (kPlaneSize - 1)];
    const uint32_t result = fill | (latches_ & ~bit_mask_);
    cell = (cell & ~plane_mask) | (result & plane_mask);
  }
}

// Write mode 3 exists only on the VGA, and this one behaves as an EGA.
void EgaPlanes::write_mode_3() {
  log_.write_once("ega write mode 3", "EGA: write mode 3 is not modelled; the write is lost");
}

}  // namespace pc
