/*
 * Copies the tail into line.text at unchanged positions, with zeros for blanks and tabs; the words
 * point into that buffer and are valid only while it lives.
 */
#include "host/shell/command_line.h"

#include "api/psp.h"
#include "sys/machine.h"

namespace host {

void read_command_line(uint16_t psp_segment, CommandLine& line) {
  uint8_t length = sys::peek8(sys::far_ptr(psp_segment, api::kPspCommandTail));
  if (length > api::kCommandTailMaxLength) length = api::kCommandTailMaxLength;
  line.count = 0;
  bool in_word = false;
  for (uint8_t i = 0; i < length; ++i) {
    const char c =
        char(sys::peek8(sys::far_ptr(psp_segment, uint16_t(api::kPspCommandTail + 1 + i))));
    if (c == char(api::kCommandTailEnd)) break;
    if (c == ' ' || c == '\t') {
      line.text[i] = '\0';
      in_word = false;
      continue;
    }
    line.text[i] = c;
    // Only a word's first character records a pointer; later ones find in_word set.
    if (!in_word && line.count < CommandLine::kMaxWords) line.words[line.count++] = &line.text[i];
    in_word = true;
  }
  line.text[length] = '\0';
}

}  // namespace host
