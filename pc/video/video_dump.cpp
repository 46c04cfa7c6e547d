/*
 * Picks the layout from the mode byte in the BIOS data area, not from the adapter's registers, and
 * appends the parts in a fixed order. Mode 0Dh goes through the EGA object because its planes are
 * not in plain RAM; modes 4 and 7 are copied straight from machine memory.
 */
#include "pc/video/video_dump.h"

#include "pc/core/bios_data_area.h"
#include "pc/machine.h"
#include "pc/video/ega.h"
#include "pc/video/video_adapter.h"

namespace pc {

namespace {
// 320x200 at one bit a dot: 40 bytes by 200 lines.
constexpr uint32_t kPlaneBytes = 8000;
constexpr uint32_t kCgaMemory = 0xB8000;
constexpr uint32_t kCgaBytes = 0x4000;
constexpr uint32_t kHerculesMemory = 0xB0000;
constexpr uint32_t kHerculesBytes = 0x8000;
}  // namespace

std::vector<uint8_t> video_dump(Machine& machine) {
  const uint8_t* ram = machine.memory().bytes();
  const uint8_t mode = ram[bda::at(bda::kVideoMode)];
  std::vector<uint8_t> out{mode};
  const AdapterKind kind = machine.video().kind();
  if (mode == 0x0D && (kind == AdapterKind::kEga || kind == AdapterKind::kVga)) {
    // The cast relies on the kind check above, since make_video_adapter builds an EgaAdapter for
    // both kinds.
    const auto* ega = static_cast<const EgaAdapter*>(&machine.video());
    for (uint32_t plane = 0; plane < 4; ++plane) {
      for (uint32_t at = 0; at < kPlaneBytes; ++at) {
        out.push_back(uint8_t(ega->planes().planes_at(at) >> (8 * plane)));
      }
    }
    for (uint8_t i = 0; i < 16; ++i) out.push_back(ega->palette_register(i));
    out.push_back(ega->border());
  } else if (mode == 0x04) {
    out.insert(out.end(), ram + kCgaMemory, ram + kCgaMemory + kCgaBytes);
    out.push_back(ram[bda::at(bda::kCgaPalette)]);
  } else if (mode == 0x07) {
    out.insert(out.end(), ram + kHerculesMemory, ram + kHerculesMemory + kHerculesBytes);
  }
  return out;
}

}  // namespace pc
