// `call N [REG=VALUE ...]`: the registers of one INT 61h call, set by name,
// and all of them written back with the carry and zero flags.
#include "api/host_services.h"
#include "client/kelcall/commands.h"
#include "client/kelcall/output.h"
#include "sys/machine.h"
#include "sys/program.h"

namespace kelcall {

namespace {

enum class Part : uint8_t { kWord, kLow, kHigh };

// The member pointer picks the 16-bit field and the part picks the half, so AL, AH and AX share
// one field.
struct Register {
  const char* name;
  uint16_t sys::Regs::*word;
  Part part;
};

// DS is not among them: it is kelcall's data segment, where `@K` points.
constexpr Register kRegisters[] = {
    {"AL", &sys::Regs::ax, Part::kLow},  {"AH", &sys::Regs::ax, Part::kHigh},
    {"BL", &sys::Regs::bx, Part::kLow},  {"BH", &sys::Regs::bx, Part::kHigh},
    {"CL", &sys::Regs::cx, Part::kLow},  {"CH", &sys::Regs::cx, Part::kHigh},
    {"DL", &sys::Regs::dx, Part::kLow},  {"DH", &sys::Regs::dx, Part::kHigh},
    {"AX", &sys::Regs::ax, Part::kWord}, {"BX", &sys::Regs::bx, Part::kWord},
    {"CX", &sys::Regs::cx, Part::kWord}, {"DX", &sys::Regs::dx, Part::kWord},
    {"SI", &sys::Regs::si, Part::kWord}, {"DI", &sys::Regs::di, Part::kWord},
    {"BP", &sys::Regs::bp, Part::kWord}, {"ES", &sys::Regs::es, Part::kWord},
};

const Register* register_named(const Token& name) {
  for (const Register& r : kRegisters) {
    if (same_word(name, r.name)) return &r;
  }
  return nullptr;
}

// Setting a half leaves the other as it was: with AX = 1234h, AH = 56h gives 5634h and AL = 56h
// gives 1256h. The value for a half must not exceed FFh, or a low one would spill into the high
// half; set_register checks this first.
void store(sys::Regs& regs, const Register& r, uint16_t value) {
  uint16_t& word = regs.*(r.word);
  switch (r.part) {
    case Part::kWord:
      word = value;
      break;
    case Part::kLow:
      word = uint16_t((word & 0xFF00) | value);
      break;
    case Part::kHigh:
      word = uint16_t((word & 0x00FF) | value << 8);
      break;
  }
}

// REG=VALUE, VALUE a number or @K.
Refusal set_register(KelcallData& d, sys::Regs& regs, const Token& t) {
  // Stops at the first '='. A token without one leaves this equal to the length, and the whole
  // token is refused as a bad register.
  uint16_t equals = 0;
  while (equals < t.length && t.text[equals] != '=') ++equals;
  const Token name{t.text, equals};
  const Register* r = equals < t.length ? register_named(name) : nullptr;
  if (r == nullptr) return {"bad register", name};
  const Token value{t.text + equals + 1, uint16_t(t.length - equals - 1)};
  // The limit follows the register's width and holds for both forms of value.
  const uint16_t max = r->part == Part::kWord ? 0xFFFF : 0xFF;
  uint16_t v = 0;
  if (value.length > 0 && value.text[0] == '@') {
    const Token k{value.text + 1, uint16_t(value.length - 1)};
    uint16_t at = 0;
    // The range asked for is one byte, so K must name a byte inside the buffer.
    const Parse p = parse_buffer_range(k, 1, at);
    if (p == Parse::kBad) return {"bad number", value};
    if (p == Parse::kOutOfRange) return {"outside the buffer", value};
    v = sys::far_address_of(&d.buffer[at]).off;
    // The offset has to fit too: a half register takes @K only when the byte lies at offset FFh or
    // below.
    if (v > max) return {"number out of range", value};
  } else {
    const Parse p = parse_number(value, max, v);
    if (p == Parse::kBad) return {"bad number", value};
    if (p == Parse::kOutOfRange) return {"number out of range", value};
  }
  store(regs, *r, v);
  return {};
}

}  // namespace

// Registers are set in the order named, then AH = N: AH is always the
// service, and AX gives AL only.
Refusal run_call(KelcallData& d, const Files& files, const Tokens& tokens) {
  uint16_t n = 0;
  const Parse p = parse_number(tokens.at[1], 0xFF, n);
  if (p == Parse::kBad) return {"bad number", tokens.at[1]};
  if (p == Parse::kOutOfRange) return {"number out of range", tokens.at[1]};
  sys::Regs regs;
  // The offsets that @K gives are relative to this segment.
  regs.ds = sys::far_data_address().seg;
  // Token 1 is N, so the settings start at 2. The first refusal returns before the interrupt is
  // raised, and no call is made with half the registers set.
  for (uint8_t i = 2; i < tokens.count; ++i) {
    const Refusal r = set_register(d, regs, tokens.at[i]);
    if (r.reason != nullptr) return r;
  }
  // Comes after the settings so that they cannot change the service: AX=1234h with N = 5 calls
  // with AX = 0534h.
  regs.ah() = uint8_t(n);
  sys::int86(api::kHostInterrupt, regs);

  OutputLine line(d);
  line.decimal(n);
  const struct {
    const char* label;
    uint16_t value;
  } shown[] = {
      {" AX=", regs.ax}, {" BX=", regs.bx}, {" CX=", regs.cx}, {" DX=", regs.dx}, {" SI=", regs.si},
      {" DI=", regs.di}, {" BP=", regs.bp}, {" DS=", regs.ds}, {" ES=", regs.es},
  };
  for (const auto& s : shown) line.text(s.label).hex(s.value, 4);
  // A carry set by the service is a result to show, not a refusal: the line is written and the
  // command still succeeds.
  line.text(" CF=").decimal(regs.carry() ? 1 : 0).text(" ZF=").decimal(regs.zero() ? 1 : 0);
  line.write_to(files.output);
  return {};
}

}  // namespace kelcall
