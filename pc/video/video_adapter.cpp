/*
 * Tells whether an adapter's picture may have changed, by adding write counters to a count of
 * differences found in plain memory, and creates the adapter for a kind.
 */
#include "pc/video/video_adapter.h"

#include <cstring>

#include "pc/video/cga.h"
#include "pc/video/ega.h"
#include "pc/video/hercules.h"

namespace pc {

uint64_t VideoAdapter::picture_version() {
  uint32_t size = 0;
  const uint8_t* memory = plain_memory(&size);
  // Sizes are compared first, so memcmp never reads past the copy.
  if (size != memory_seen_.size() ||
      (size != 0 && std::memcmp(memory, memory_seen_.data(), size) != 0)) {
    memory_seen_.assign(memory, memory + size);
    // Rises once per call, however many bytes differ.
    ++memory_changes_;
  }
  return touches_ + memory_changes_ + other_touches();
}

std::unique_ptr<VideoAdapter> make_video_adapter(AdapterKind kind, Machine& machine) {
  switch (kind) {
    case AdapterKind::kCga:
      return std::make_unique<CgaAdapter>(machine);
    case AdapterKind::kEga:
    case AdapterKind::kVga:
      return std::make_unique<EgaAdapter>(kind, machine);
    case AdapterKind::kHercules:
      return std::make_unique<HerculesAdapter>(machine);
  }
  return nullptr;
}

}  // namespace pc
