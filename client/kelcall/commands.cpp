#include "client/kelcall/commands.h"

#include "api/bios_data_area.h"
#include "api/bios_time.h"
#include "api/dos_files.h"
#include "api/host_calls.h"
#include "client/kelcall/output.h"
#include "sys/machine.h"
#include "sys/program.h"

namespace kelcall {

namespace {

constexpr uint8_t kAnyCount = 0xFF;

Refusal number_refusal(Parse p, const Token& t) {
  return {p == Parse::kBad ? "bad number" : "number out of range", t};
}

// The bytes of tokens `first` on into `to`.
Refusal parse_bytes(const Tokens& tokens, uint8_t first, uint8_t* to) {
  for (uint8_t i = first; i < tokens.count; ++i) {
    if (!parse_byte(tokens.at[i], to[i - first])) return {"bad byte", tokens.at[i]};
  }
  return {};
}

// A count of bytes to show, 0..kMaxShownBytes.
Refusal parse_count(const Token& t, uint16_t& n) {
  const Parse p = parse_number(t, 0xFFFF, n);
  if (p != Parse::kOk) return number_refusal(p, t);
  if (n > kMaxShownBytes) return {"more than 256 bytes", t};
  return {};
}

// `put HH ...`: one DOS write to the text channel, drawn by the host.
Refusal run_put(KelcallData& d, const Files& files, const Tokens& tokens) {
  const Refusal r = parse_bytes(tokens, 1, d.put_bytes);
  if (r.reason != nullptr) return r;
  api::dos_write(files.channel, sys::far_address_of(d.put_bytes), uint16_t(tokens.count - 1));
  return {};
}

// `set K HH ...`
Refusal run_set(KelcallData& d, const Files&, const Tokens& tokens) {
  uint8_t bytes[kMaxTokens];
  const auto count = uint16_t(tokens.count - 2);
  uint16_t k = 0;
  const Parse p = parse_buffer_range(tokens.at[1], count, k);
  if (p == Parse::kBad) return number_refusal(p, tokens.at[1]);
  const Refusal r = parse_bytes(tokens, 2, bytes);
  if (r.reason != nullptr) return r;
  if (p == Parse::kOutOfRange) return {"outside the buffer", tokens.at[1]};
  for (uint16_t i = 0; i < count; ++i) d.buffer[k + i] = bytes[i];
  return {};
}

// `dump K N`: "dump K: hh hh ...".
Refusal run_dump(KelcallData& d, const Files& files, const Tokens& tokens) {
  uint16_t n = 0;
  const Refusal r = parse_count(tokens.at[2], n);
  if (r.reason != nullptr) return r;
  uint16_t k = 0;
  const Parse p = parse_buffer_range(tokens.at[1], n, k);
  if (p == Parse::kBad) return number_refusal(p, tokens.at[1]);
  if (p == Parse::kOutOfRange) return {"outside the buffer", tokens.at[1]};
  OutputLine line(d);
  line.text("dump ").decimal(k).text(":");
  for (uint16_t i = 0; i < n; ++i) line.text(" ").hex(d.buffer[k + i], 2);
  line.write_to(files.output);
  return {};
}

// `peek SEG OFF N`: "peek SSSS:OOOO: hh hh ...", the offset wrapping round
// its segment as the 8086's does.
Refusal run_peek(KelcallData& d, const Files& files, const Tokens& tokens) {
  uint16_t segment = 0, offset = 0, n = 0;
  for (uint8_t i = 1; i <= 2; ++i) {
    const Parse p = parse_number(tokens.at[i], 0xFFFF, i == 1 ? segment : offset);
    if (p != Parse::kOk) return number_refusal(p, tokens.at[i]);
  }
  const Refusal r = parse_count(tokens.at[3], n);
  if (r.reason != nullptr) return r;
  OutputLine line(d);
  line.text("peek ").hex(segment, 4).text(":").hex(offset, 4).text(":");
  for (uint16_t i = 0; i < n; ++i) {
    line.text(" ").hex(sys::peek8(sys::far_ptr(segment, uint16_t(offset + i))), 2);
  }
  line.write_to(files.output);
  return {};
}

// `key`: "key CODE", the MO5 key code in decimal.
Refusal run_key(KelcallData& d, const Files& files, const Tokens&) {
  const uint8_t code = api::wait_for_key();
  OutputLine line(d);
  line.text("key ").decimal(code).write_to(files.output);
  return {};
}

// The two words read with interrupts off, so that no tick falls between.
uint32_t tick_count_kept() {
  const bool enabled = sys::interrupts_enabled();
  sys::disable_interrupts();
  const uint16_t low = sys::peek16(api::kTickCount);
  const uint16_t high = sys::peek16(api::kTickCount.plus(2));
  if (enabled) sys::enable_interrupts();
  return uint32_t(high) << 16 | low;
}

// `ticks N`: the BIOS tick count polled until it has moved on N times; it
// goes back to 0 at midnight. The count to start from is read where the
// BIOS keeps it: a first reading through INT 1Ah that repeats the previous
// one may itself wait for a tick on the simulated PC, whose time moves when
// a program polls.
Refusal run_ticks(KelcallData&, const Files&, const Tokens& tokens) {
  uint16_t n = 0;
  const Parse p = parse_number(tokens.at[1], 0xFFFF, n);
  if (p != Parse::kOk) return number_refusal(p, tokens.at[1]);
  uint32_t last = tick_count_kept();
  uint32_t passed = 0;
  while (passed < n) {
    const uint32_t now = api::bios_tick_count();
    passed += api::ticks_between(last, now);
    last = now;
  }
  return {};
}

struct Command {
  const char* name;
  Refusal (*run)(KelcallData& d, const Files& files, const Tokens& tokens);
  uint8_t least;  // arguments, the command not counted
  uint8_t most;
};

constexpr Command kCommands[] = {
    {"call", run_call, 1, kAnyCount}, {"put", run_put, 1, kAnyCount},
    {"set", run_set, 2, kAnyCount},   {"dump", run_dump, 2, 2},
    {"peek", run_peek, 3, 3},         {"key", run_key, 0, 0},
    {"ticks", run_ticks, 1, 1},
};

}  // namespace

Parse parse_buffer_range(const Token& t, uint16_t count, uint16_t& k) {
  const Parse p = parse_number(t, 0xFFFF, k);
  if (p == Parse::kOk && uint32_t(k) + count > kBufferBytes) return Parse::kOutOfRange;
  if (p == Parse::kOk && k >= kBufferBytes) return Parse::kOutOfRange;
  return p;
}

Refusal run_line(KelcallData& d, const Files& files, const Tokens& tokens) {
  for (const Command& c : kCommands) {
    if (!same_word(tokens.at[0], c.name)) continue;
    const auto arguments = uint8_t(tokens.count - 1);
    if (arguments < c.least) return {"missing argument", tokens.at[0]};
    if (arguments > c.most) return {"too many arguments", tokens.at[0]};
    return c.run(d, files, tokens);
  }
  return {"unknown command", tokens.at[0]};
}

}  // namespace kelcall
