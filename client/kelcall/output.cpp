/*
 * Builds a line in the far data's `output` array, which all OutputLine objects share, so one must
 * be written before the next is begun. The appending calls go through `put` and return the line
 * for chaining; `write_to` ends it.
 */
#include "client/kelcall/output.h"

#include "api/dos_files.h"
#include "sys/program.h"

namespace kelcall {

namespace {
// Room is kept for the line end.
constexpr uint16_t kTextCapacity = kOutputCapacity - 2;
}  // namespace

void OutputLine::put(char c) {
  // Stopping at 1022 leaves room for the CR LF that `write_to` stores unchecked.
  if (length_ < kTextCapacity) d_.output[length_++] = c;
}

OutputLine& OutputLine::text(const char* s) {
  while (*s != '\0') put(*s++);
  return *this;
}

OutputLine& OutputLine::text(const Token& t) {
  for (uint16_t i = 0; i < t.length; ++i) put(t.text[i]);
  return *this;
}

OutputLine& OutputLine::decimal(uint32_t n) {
  char digits[10];
  uint8_t count = 0;
  do {
    // Lowest digit first, hence the reversed output; 4294967295 fills all ten places.
    digits[count++] = char('0' + n % 10);
    n /= 10;
  } while (n != 0);
  while (count > 0) put(digits[--count]);
  return *this;
}

OutputLine& OutputLine::hex(uint16_t n, uint8_t digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (uint8_t i = digits; i > 0; --i) put(kDigits[(n >> (4 * (i - 1))) & 0xF]);
  return *this;
}

void OutputLine::write_to(uint16_t handle) {
  d_.output[length_++] = '\r';
  d_.output[length_++] = '\n';
  api::dos_write(handle, sys::far_address_of(d_.output), length_);
  length_ = 0;
}

void message(KelcallData& d, const char* text) {
  OutputLine line(d);
  line.text(text).write_to(api::kStandardError);
}

}  // namespace kelcall
