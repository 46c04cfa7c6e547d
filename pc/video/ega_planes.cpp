#include "pc/video/ega_planes.h"

#include <algorithm>

namespace pc {

namespace {

// Bit p of a nibble becomes byte p, all ones or all zeros.
constexpr uint32_t spread_nibble(uint8_t nibble) {
  uint32_t out = 0;
  for (int p = 0; p < 4; ++p) {
    if (nibble & (1 << p)) out |= 0xFFu << (8 * p);
  }
  return out;
}

constexpr std::array<uint32_t, 16> kSpreadNibble = [] {
  std::array<uint32_t, 16> table{};
  for (uint8_t n = 0; n < 16; ++n) table[n] = spread_nibble(n);
  return table;
}();

constexpr uint32_t replicate(uint8_t byte) {
  return uint32_t{byte} * 0x01010101u;
}

constexpr uint8_t rotate_right(uint8_t value, uint8_t count) {
  return count == 0 ? value : uint8_t((value >> count) | (value << (8 - count)));
}

}  // namespace

EgaPlanes::EgaPlanes(Log& log) : log_(log), planes_(kPlaneSize, 0) {
  regs_[kBitMask] = 0xFF;
  update_derived();
}

void EgaPlanes::clear() {
  std::fill(planes_.begin(), planes_.end(), 0);
}

void EgaPlanes::update_derived() {
  derived_stale_ = false;
  set_reset_ = kSpreadNibble[regs_[kSetReset] & 0x0F];
  enable_set_reset_ = kSpreadNibble[regs_[kEnableSetReset] & 0x0F];
  bit_mask_ = replicate(regs_[kBitMask]);
  plane_mask_ = kSpreadNibble[map_mask_];
  write_mode_ = regs_[kMode] & 0x03;
  function_ = (regs_[kDataRotate] >> 3) & 0x03;
  rotate_ = regs_[kDataRotate] & 0x07;
}

void EgaPlanes::set_map_mask(uint8_t value) {
  map_mask_ = value & 0x0F;
  plane_mask_ = kSpreadNibble[map_mask_];
}

uint8_t EgaPlanes::window_read(uint32_t offset) {
  latches_ = planes_[offset & (kPlaneSize - 1)];
  if (regs_[kMode] & 0x08) {
    // Read mode 1: a bit is 1 where the pixel's colour matches the colour
    // compare register in the planes that colour don't care includes.
    const uint32_t care = kSpreadNibble[regs_[kColourDontCare] & 0x0F];
    const uint32_t differ = (latches_ ^ kSpreadNibble[regs_[kColourCompare] & 0x0F]) & care;
    const uint32_t any = differ | (differ >> 16);
    return uint8_t(~(any | (any >> 8)));
  }
  return uint8_t(latches_ >> (8 * (regs_[kReadMapSelect] & 0x03)));
}

void EgaPlanes::window_write(uint32_t offset, uint8_t value) {
  if (derived_stale_) update_derived();
  uint32_t& cell = planes_[offset & (kPlaneSize - 1)];
  uint32_t result;
  switch (write_mode_) {
    case 1:
      // The latches as they are: the copy of a whole pixel group.
      result = latches_;
      break;
    case 0:
    case 2: {
      uint32_t data;
      if (write_mode_ == 0) {
        data = replicate(rotate_right(value, rotate_));
        data = (data & ~enable_set_reset_) | (set_reset_ & enable_set_reset_);
      } else {
        data = kSpreadNibble[value & 0x0F];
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
      result = (data & bit_mask_) | (latches_ & ~bit_mask_);
      break;
    }
    default:
      // Write mode 3 exists only on the VGA, and this one behaves as an EGA.
      log_.write_once("ega write mode 3", "EGA: write mode 3 is not modelled; the write is lost");
      return;
  }
  cell = (cell & ~plane_mask_) | (result & plane_mask_);
}

}  // namespace pc
