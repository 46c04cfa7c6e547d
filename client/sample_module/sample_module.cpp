#include "client/sample_module/sample_module.h"

#include "api/psp.h"
#include "client/binding/binding_state.h"
#include "client/binding/host_binding.h"
#include "sys/machine.h"

namespace client {

namespace {

struct SampleModuleData {
  BindingState binding;
};
static_assert(starts_with_binding_state<SampleModuleData>());

// What the tail has room for after its length byte.
constexpr uint8_t kTailTextBytes = api::kCommandTailBytes - 1;
constexpr uint8_t kFailed = 0xFF;
// The four capitals that the catalogue leaves in the host's glyph table.
constexpr uint8_t kCatalogueCapitals[4] = {184, 185, 186, 187};

int16_t variant_received() {
  const uint16_t psp = sys::psp_segment();
  uint8_t length = sys::peek8(sys::far_ptr(psp, api::kPspCommandTail));
  if (length > kTailTextBytes) length = kTailTextBytes;
  uint8_t text[kTailTextBytes];
  for (uint8_t i = 0; i < length; ++i)
    text[i] = sys::peek8(sys::far_ptr(psp, uint16_t(api::kPspCommandTail + 1 + i)));
  return variant_of_command_tail(text, length);
}

int sample_module_main() {
  const int16_t variant = variant_received();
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
  return uint8_t(variant);
}

}  // namespace

int16_t variant_of_command_tail(const uint8_t* tail_text, uint8_t length) {
  uint8_t i = 0;
  while (i < length && (tail_text[i] == ' ' || tail_text[i] == '\t')) ++i;
  const bool negative = i < length && tail_text[i] == '-';
  if (negative) ++i;
  int16_t value = 0;
  for (; i < length && tail_text[i] >= '0' && tail_text[i] <= '9'; ++i) {
    value = int16_t(value * 10 + (tail_text[i] - '0'));
  }
  return negative ? int16_t(-value) : value;
}

SYS_DEFINE_PROGRAM(kSampleModule, "sample_module", &sample_module_main, SampleModuleData);

}  // namespace client
