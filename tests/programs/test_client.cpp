// The client that the host tests install as kel.BAB. It writes one line on
// DOS standard output about what it was given and what the host answers:
//   tail <length> "<text before the CR>"<" CR" when the CR follows>;
//   service 17 BL <n>, <"others kept" or "others changed">
// and returns 21. With TEST_CLIENT=abort in its DOS environment it dies at
// once instead, as a client that crashes; with TEST_CLIENT=leave-tick-hook it
// points INT 1Ch at a handler of its own and ends so.
#include <sys/resource.h>

#include <cstdlib>

#include "sys/machine.h"
#include "sys/program.h"

namespace {

struct ClientData {
  char line[200] = {};
};

class LineWriter {
 public:
  explicit LineWriter(char* line) : line_(line) {}
  void text(const char* s) {
    while (*s != '\0') put(*s++);
  }
  void put(char c) {
    if (n_ < 190) line_[n_++] = c;
  }
  void number(unsigned v) {
    char digits[6];
    int k = 0;
    do {
      digits[k++] = char('0' + v % 10);
      v /= 10;
    } while (v != 0);
    while (k > 0) put(digits[--k]);
  }
  uint16_t size() const { return n_; }

 private:
  char* line_;
  uint16_t n_ = 0;
};

// Whether the DOS environment at `segment` holds the string (with its zero).
bool environment_has(uint16_t segment, const char* text) {
  uint16_t n = 0;
  while (text[n] != '\0') ++n;
  for (uint16_t at = 0; at < 0x7FFF && sys::peek8(sys::far_ptr(segment, at)) != 0;) {
    uint16_t i = 0;
    while (i <= n && sys::peek8(sys::far_ptr(segment, uint16_t(at + i))) == uint8_t(text[i])) ++i;
    if (i > n) return true;
    while (sys::peek8(sys::far_ptr(segment, at)) != 0) ++at;
    ++at;
  }
  return false;
}

void die() {
  std::abort();
}

SYS_INTERRUPT_HANDLER(tick_hook) {
  (void)frame;
}

int client_main() {
  const uint16_t psp = sys::psp_segment();
  const uint16_t environment = sys::peek16(sys::far_ptr(psp, 0x2C));
  if (environment_has(environment, "TEST_CLIENT=abort")) die();
  if (environment_has(environment, "TEST_CLIENT=leave-tick-hook")) {
    const sys::FarPtr hook = sys::entry_address(&tick_hook);
    sys::Regs r;
    r.ax = 0x251C;
    r.ds = hook.seg;
    r.dx = hook.off;
    sys::int86(0x21, r);
    return 0;
  }

  ClientData& data = sys::far_data<ClientData>();
  LineWriter out(data.line);
  const uint8_t length = sys::peek8(sys::far_ptr(psp, 0x80));
  out.text("tail ");
  out.number(length);
  out.text(" \"");
  uint16_t i = 0;
  for (; i < 127 && sys::peek8(sys::far_ptr(psp, uint16_t(0x81 + i))) != '\r'; ++i) {
    out.put(char(sys::peek8(sys::far_ptr(psp, uint16_t(0x81 + i)))));
  }
  out.text(i == length ? "\" CR; " : "\"; ");

  sys::Regs in;
  in.ax = 0x115A;
  in.bx = 0xC3FF;
  in.cx = 0x1234;
  in.dx = 0x5678;
  in.si = 0x9ABC;
  in.di = 0xDEF0;
  in.bp = 0x2468;
  in.ds = 0x1357;
  in.es = 0x8642;
  sys::Regs r = in;
  sys::int86(0x61, r);
  out.text("service 17 BL ");
  out.number(r.bl());
  const bool kept = r.ax == in.ax && r.bh() == in.bh() && r.cx == in.cx && r.dx == in.dx &&
                    r.si == in.si && r.di == in.di && r.bp == in.bp && r.ds == in.ds &&
                    r.es == in.es;
  out.text(kept ? ", others kept\r\n" : ", others changed\r\n");

  const sys::FarPtr at = sys::far_address_of(data.line);
  r = sys::Regs{};
  r.ah() = 0x40;
  r.bx = 1;
  r.cx = out.size();
  r.ds = at.seg;
  r.dx = at.off;
  sys::int86(0x21, r);
  return 21;
}

}  // namespace

SYS_DEFINE_PROGRAM(kTestClient, "test_client", &client_main, ClientData);
SYS_MAIN_PROGRAM(kTestClient)
