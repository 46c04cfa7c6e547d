// A line of kelcall split into its tokens, and the numbers and bytes the
// tokens give.
#pragma once

#include <cstdint>

#include "client/kelcall/kelcall_data.h"

namespace kelcall {

// Characters of the line being run, not ended by a zero.
struct Token {
  const char* text = nullptr;
  uint16_t length = 0;
};

struct Tokens {
  Token at[kMaxTokens];
  uint8_t count = 0;
};

enum class Split : uint8_t { kOk, kNotAscii, kTooManyTokens };

// Tokens are separated by blanks (spaces and tabs); '#' starts a comment
// that runs to the end of the line.
Split split_line(const char* line, uint16_t length, Tokens& tokens);

bool same_word(const Token& t, const char* word);

enum class Parse : uint8_t { kOk, kBad, kOutOfRange };

// A number that fits `max` (0xFF or 0xFFFF): decimal, '-' and decimal for
// its two's complement, or 0x and hexadecimal.
Parse parse_number(const Token& t, uint16_t max, uint16_t& value);

// A byte of `put` and `set`: one or two hexadecimal digits.
bool parse_byte(const Token& t, uint8_t& value);

}  // namespace kelcall
