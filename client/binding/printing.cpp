// The writers of text, line ends and numbers.
#include "client/binding/host_binding.h"
#include "client/binding/mo5_text.h"
#include "client/binding/number_text.h"
#include "client/binding/text_channel.h"

namespace client {

void print_text(const char* text) {
  // The closing zero must be there and is not sent; an empty text causes no DOS write.
  uint16_t n = 0;
  while (text[n] != '\0') ++n;
  channel_write(reinterpret_cast<const uint8_t*>(text), n);
}

void print_bytes(const uint8_t* bytes, uint16_t count) {
  channel_write(bytes, count);
}

void print_newline() {
  static constexpr uint8_t kLineEnd[2] = {kCarriageReturn, kLineFeed};
  channel_write(kLineEnd, 2);
}

void print_number(int16_t number) {
  char text[kNumberTextBytes];
  const uint8_t n = format_number(number, text);
  // The length bounds the write, as format_number adds no closing zero. -32768 fills all seven
  // bytes: sign, five digits, space.
  channel_write(reinterpret_cast<const uint8_t*>(text), n);
}

}  // namespace client
