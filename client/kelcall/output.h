// The lines kelcall writes: built in its far data, from where DOS takes
// each in one write.
#pragma once

#include <cstdint>

#include "client/kelcall/tokens.h"

namespace kelcall {

// One line being built; text beyond the capacity is dropped.
class OutputLine {
 public:
  explicit OutputLine(KelcallData& d) : d_(d) {}

  OutputLine& text(const char* s);
  OutputLine& text(const Token& t);
  OutputLine& decimal(uint32_t n);
  // Upper-case hexadecimal, `digits` wide.
  OutputLine& hex(uint16_t n, uint8_t digits);

  // The line with its CR LF to the DOS file `handle`; the next line starts
  // empty.
  void write_to(uint16_t handle);

 private:
  void put(char c);

  KelcallData& d_;
  uint16_t length_ = 0;
};

// The text on standard error, in one DOS write.
void message(KelcallData& d, const char* text);

}  // namespace kelcall
