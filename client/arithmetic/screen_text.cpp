/*
 * Centres and prints MO5 text by its shown width, and writes a byte as digits.
 */
#include "client/arithmetic/screen_text.h"

#include "client/module_kit/module.h"

namespace client {

uint8_t shown_length(const char* text) {
  uint8_t n = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    // A sequence cut short is counted byte by byte, so the scan cannot pass the zero byte.
    if (uint8_t(*c) == kAccent && c[1] != '\0' && c[2] != '\0') c += 2;
    ++n;
  }
  return n;
}

void print_centred(const char* text, uint8_t row, bool double_size) {
  const uint8_t width = uint8_t(shown_length(text) * (double_size ? 2 : 1));
  const uint8_t column = width < api::kMo5Columns ? uint8_t((api::kMo5Columns - width) / 2) : 0;
  text_size(double_size ? 1 : 0, double_size ? 1 : 0);
  text_at(column, row, kKeep);
  print_text(text);
  text_size(0, 0);
}

void number_digits(uint8_t n, char* out) {
  char reversed[3];
  uint8_t count = 0;
  // Runs once even for 0, giving "0"; 120 is stored as 0, 2, 1.
  do {
    reversed[count++] = char('0' + n % 10);
    n = uint8_t(n / 10);
  } while (n != 0);
  for (uint8_t i = 0; i < count; ++i) out[i] = reversed[count - 1 - i];
  out[count] = '\0';
}

}  // namespace client
