#include "host/screen/adapters/adapter_ops.h"

#include "host/base/host_options.h"
#include "host/base/host_state.h"
#include "host/screen/adapters/cga/backend.h"
#include "host/screen/adapters/ega/backend.h"
#include "host/screen/adapters/hercules/backend.h"
#include "host/screen/planes/clear_cells.h"

namespace host {

void no_adapter_pixel(uint16_t, uint16_t, uint8_t) {}

void no_adapter_group(uint8_t, uint8_t, uint8_t, uint16_t) {}

void no_adapter_clear_cells(uint8_t column, uint8_t row, uint8_t width, uint8_t height) {
  CellRect rect;
  if (cell_rect(column, row, width, height, rect)) clear_cells_in_planes(state(), rect);
}

namespace {

// By AdapterBackend.
constexpr AdapterOps kBackends[kBackendCount] = {
    {},
    {cga_plot_pixel, cga_draw_group, cga_clear_cells, cga_draw_group_recorded},
    {cga_plot_pixel, cga_draw_group_mono, cga_clear_cells_mono, cga_draw_group_recorded_mono},
    {ega_plot_pixel, ega_draw_group, ega_clear_cells, ega_draw_group},
    {ega_plot_pixel, ega_draw_group_mono, ega_clear_cells_mono, ega_draw_group_mono},
    {hercules_plot_pixel, hercules_draw_group, hercules_clear_cells, hercules_draw_group},
};

}  // namespace

AdapterBackend backend_for(uint16_t adapter, bool monochrome) {
  switch (adapter) {
    case kCga:
      return monochrome ? kCgaMonoBackend : kCgaBackend;
    case kEga:
      return monochrome ? kEgaMonoBackend : kEgaBackend;
    case kHercules:
      // A monochrome screen already: the option changes nothing.
      return kHerculesBackend;
    default:
      return kNoBackend;
  }
}

const AdapterOps& backend_ops(uint8_t backend) {
  return kBackends[backend < kBackendCount ? backend : uint8_t{kNoBackend}];
}

}  // namespace host
