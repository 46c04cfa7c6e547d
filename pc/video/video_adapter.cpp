/*
 * Builds the adapter for a kind and hands the caller ownership; EGA and VGA share one class, told
 * apart by the kind passed on.
 */
#include "pc/video/video_adapter.h"

#include "pc/video/cga.h"
#include "pc/video/ega.h"
#include "pc/video/hercules.h"

namespace pc {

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
  // A kind without a case gives null.
  return nullptr;
}

}  // namespace pc
