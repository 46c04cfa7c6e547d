/*
 * Copies the command tail out of the program's PSP and parses a signed decimal number from the
 * copy. The parser needs only bytes and a length, so it does not touch the PSP.
 */
#include "client/binding/module_variant.h"

#include "api/psp.h"
#include "sys/machine.h"
#include "sys/program.h"

namespace client {

namespace {
// What the tail has room for after its length byte.
constexpr uint8_t kTailTextBytes = api::kCommandTailBytes - 1;
}  // namespace

int16_t module_variant() {
  const uint16_t psp = sys::psp_segment();
  uint8_t length = sys::peek8(sys::far_ptr(psp, api::kPspCommandTail));
  // The clamp keeps the copy loop inside text, whatever the length byte says.
  if (length > kTailTextBytes) length = kTailTextBytes;
  uint8_t text[kTailTextBytes];
  for (uint8_t i = 0; i < length; ++i)
    text[i] = sys::peek8(sys::far_ptr(psp, uint16_t(api::kPspCommandTail + 1 + i)));
  return variant_of_command_tail(text, length);
}

int16_t variant_of_command_tail(const uint8_t* tail_text, uint8_t length) {
  uint8_t i = 0;
  while (i < length && (tail_text[i] == ' ' || tail_text[i] == '\t')) ++i;
  const bool negative = i < length && tail_text[i] == '-';
  if (negative) ++i;
  int16_t value = 0;
  // Stops at the first character that is no digit: " -12x" gives 1, then 12, and returns -12.
  for (; i < length && tail_text[i] >= '0' && tail_text[i] <= '9'; ++i) {
    value = int16_t(value * 10 + (tail_text[i] - '0'));
  }
  return negative ? int16_t(-value) : value;
}

}  // namespace client
