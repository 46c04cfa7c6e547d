#include "client/binding/number_text.h"

namespace client {

namespace {

// The digits of the magnitude, most significant first. The magnitude is
// taken unsigned so that -32768 has one.
uint8_t put_digits(uint16_t magnitude, char* out) {
  char reversed[5];
  uint8_t n = 0;
  do {
    reversed[n++] = char('0' + magnitude % 10u);
    magnitude = uint16_t(magnitude / 10u);
  } while (magnitude != 0);
  for (uint8_t i = 0; i < n; ++i) out[i] = reversed[n - 1 - i];
  return n;
}

uint16_t magnitude_of(int16_t number) {
  return number < 0 ? uint16_t(0u - uint16_t(number)) : uint16_t(number);
}

}  // namespace

uint8_t format_number(int16_t number, char* out) {
  out[0] = number < 0 ? '-' : ' ';
  const uint8_t digits = put_digits(magnitude_of(number), out + 1);
  out[digits + 1] = ' ';
  return uint8_t(digits + 2);
}

uint8_t format_decimal(int16_t number, char* out) {
  uint8_t n = 0;
  if (number < 0) out[n++] = '-';
  return uint8_t(n + put_digits(magnitude_of(number), out + n));
}

}  // namespace client
