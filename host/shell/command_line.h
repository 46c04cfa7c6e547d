// The host's arguments: the blank-separated words of its command tail, as
// the start-up code of a DOS program hands them over.
#pragma once

#include <cstdint>

namespace host {

struct CommandLine {
  static constexpr int kMaxWords = 64;
  char text[128] = {};  // the tail's text, each word ended by a zero
  const char* words[kMaxWords] = {};
  int count = 0;
};

// Splits the command tail of the PSP at `psp_segment` into words.
void read_command_line(uint16_t psp_segment, CommandLine& line);

}  // namespace host
