/*
 * Shows its variant number on the host's text screen, waits for one key and hands the variant back
 * as its return code; all drawing falls between host_open and host_close.
 */
#include "client/sample_module/sample_module.h"

#include "client/module_kit/module.h"

namespace client {

namespace {

struct SampleModuleData {
  BindingState binding;
};
static_assert(starts_with_binding_state<SampleModuleData>());

constexpr uint8_t kFailed = 0xFF;
// The four capitals that the catalogue leaves in the host's glyph table.
constexpr uint8_t kCatalogueCapitals[4] = {184, 185, 186, 187};

int sample_module_main() {
  const int16_t variant = module_variant();
  // A failed open returns 255 before anything is drawn, and host_close is not called.
  if (host_open() != 0) return kFailed;
  text_at(8, 8, 0);
  text_colours(7, 0, kKeep);
  print_text("MODULE D'ESSAI");
  print_newline();
  text_at(8, 10, kKeep);
  print_text("variante");
  print_number(variant);
  print_newline();
  text_at(8, 12, kKeep);
  print_bytes(kCatalogueCapitals, 4);
  print_newline();
  keys_wait(1);
  host_close();
  // Only the low byte is returned: variant 2 gives 2, variant 258 also gives 2.
  return uint8_t(variant);
}

}  // namespace

SYS_DEFINE_PROGRAM(kSampleModule, "sample_module", &sample_module_main, SampleModuleData);

}  // namespace client
