/*
 * Cuts a line into tokens and turns tokens into numbers or bytes. Tokens point into the line
 * itself, so they hold only until its storage is reused. The two parsers choose a base and a
 * limit, leave the scan to `digits`, and store a value only on success.
 */
#include "client/kelcall/tokens.h"

namespace kelcall {

namespace {

bool blank(char c) {
  return c == ' ' || c == '\t';
}

bool printable(char c) {
  // Bytes from 0x80 up fail whether char is signed or not.
  return c >= 0x20 && c <= 0x7E;
}

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

int digit_value(char c, uint16_t base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  c = lower(c);
  if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  return v < int(base) ? v : -1;
}

// The digits from `from` on in `base`; kOutOfRange past `limit`.
Parse digits(const Token& t, uint16_t from, uint16_t base, uint32_t limit, uint32_t& value) {
  // A lone "-" or "0x" ends here.
  if (from >= t.length) return Parse::kBad;
  value = 0;
  bool too_big = false;
  for (uint16_t i = from; i < t.length; ++i) {
    const int d = digit_value(t.text[i], base);
    if (d < 0) return Parse::kBad;
    value = value * base + uint32_t(d);
    if (value > limit) {
      too_big = true;
      // Held just past the limit, the value cannot overflow however long the token is, and the
      // scan goes on so that "99999x" is bad rather than out of range.
      value = limit + 1;
    }
  }
  return too_big ? Parse::kOutOfRange : Parse::kOk;
}

}  // namespace

Split split_line(const char* line, uint16_t length, Tokens& tokens) {
  tokens.count = 0;
  uint16_t i = 0;
  while (i < length && line[i] != '#') {
    if (blank(line[i])) {
      ++i;
      continue;
    }
    if (!printable(line[i])) return Split::kNotAscii;
    if (tokens.count == kMaxTokens) return Split::kTooManyTokens;
    Token& t = tokens.at[tokens.count++];
    t.text = line + i;
    t.length = 0;
    // A '#' ends a token even without a blank before it.
    while (i < length && !blank(line[i]) && line[i] != '#') {
      if (!printable(line[i])) return Split::kNotAscii;
      ++t.length;
      ++i;
    }
  }
  // What follows '#' is not run, but it is still part of an ASCII file.
  for (; i < length; ++i) {
    if (!blank(line[i]) && !printable(line[i])) return Split::kNotAscii;
  }
  return Split::kOk;
}

bool same_word(const Token& t, const char* word) {
  uint16_t i = 0;
  for (; i < t.length; ++i) {
    if (word[i] == '\0' || lower(t.text[i]) != lower(word[i])) return false;
  }
  // A token that is only the start of the word, "pe" for "peek", does not match.
  return word[i] == '\0';
}

Parse parse_number(const Token& t, uint16_t max, uint16_t& value) {
  uint32_t v = 0;
  Parse p = Parse::kBad;
  if (t.length > 0 && t.text[0] == '-') {
    // -1 .. -(max + 1) / 2: the upper half of the range, as two's complement.
    const uint32_t half = (uint32_t(max) + 1) / 2;
    p = digits(t, 1, 10, half, v);
    // With `max` 0xFFFF, -1 gives 65536 - 1 = 0xFFFF; the mask turns the 65536 of "-0" into 0.
    if (p == Parse::kOk) v = (uint32_t(max) + 1 - v) & max;
  } else if (t.length > 1 && t.text[0] == '0' && lower(t.text[1]) == 'x') {
    p = digits(t, 2, 16, max, v);
  } else {
    p = digits(t, 0, 10, max, v);
  }
  if (p == Parse::kOk) value = uint16_t(v);
  return p;
}

bool parse_byte(const Token& t, uint8_t& value) {
  if (t.length < 1 || t.length > 2) return false;
  uint32_t v = 0;
  if (digits(t, 0, 16, 0xFF, v) != Parse::kOk) return false;
  value = uint8_t(v);
  return true;
}

}  // namespace kelcall
