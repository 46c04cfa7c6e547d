// The lines kelcall runs: call, put, set, dump, peek, key and ticks.
#pragma once

#include <cstdint>

#include "client/kelcall/tokens.h"

namespace kelcall {

// Where a line's results go: the text channel that the host draws, and the
// output file.
struct Files {
  uint16_t channel = 0;
  uint16_t output = 0;
};

// Why a line cannot be taken, with the token it is about (if any); no
// reason when the line ran.
struct Refusal {
  const char* reason = nullptr;
  Token token;
};

// Runs the line of `tokens`, whose first token is the command.
Refusal run_line(KelcallData& d, const Files& files, const Tokens& tokens);

// `call N [REG=VALUE ...]`: INT 61h with AH = N.
Refusal run_call(KelcallData& d, const Files& files, const Tokens& tokens);

// A byte offset K of the buffer given as a token; kOutOfRange when K and
// the `count` bytes from it do not all lie in the buffer.
Parse parse_buffer_range(const Token& t, uint16_t count, uint16_t& k);

}  // namespace kelcall
