/*
 * Serves the requests of a child program, one at a time, by turning each into a call on the
 * program runtime. The two sides take turns on one channel: wait_for_child returns when a message
 * is there, handle acts on it, and a reply gives the turn back. When the runtime calls one of the
 * child's entry points, callback sends the call and serves the child's requests in a nested loop
 * until the handler is done. The hello comes first, accept answers it, and serve follows. From
 * then on a dead child, a bad message or a refused call leaves through an exception, not a return
 * value.
 */
#include "pc/link/link_server.h"

#include <sys/wait.h>

#include <cstdlib>
#include <cstring>

#include "pc/link/child_sandbox.h"
#include "pc/runtime/program_runtime.h"

namespace pc {

using sys::link::Message;
using sys::link::Op;

namespace {

// While the child works, the machine looks every so often whether it is
// still there.
constexpr int kAliveCheckMs = 20;
// Counted in waits of kAliveCheckMs, not by a clock: 1000 of them without a message end the wait
// for the hello.
constexpr int kHelloTimeoutMs = 20000;
constexpr uint32_t kRequestsPerWatch = 256;

// The offset is the low half and the segment the high half: 0x12345678 is 1234:5678. far_word is
// the inverse.
sys::FarPtr far_from(uint32_t w) {
  return sys::FarPtr{uint16_t(w), uint16_t(w >> 16)};
}
uint32_t far_word(sys::FarPtr p) {
  return (uint32_t{p.seg} << 16) | p.off;
}

}  // namespace

LinkServer::LinkServer(ProgramRuntime& runtime, sys::link::Page* page, pid_t child,
                       std::string name, RefusedCalls& refused)
    : runtime_(runtime),
      channel_(page, sys::link::kMachineTurn),
      child_(child),
      name_(std::move(name)),
      refused_(refused) {}

bool LinkServer::child_waiting() const {
  return channel_.page()->turn.load(std::memory_order_acquire) == sys::link::kMachineTurn;
}

// To be sent only while the turn is the machine's, which child_waiting tells.
void LinkServer::tell_to_end() {
  Message m{};
  m.op = Op::kTerminate;
  channel_.send(m);
}

LinkServer::Hello LinkServer::await_hello() {
  int waited = 0;
  while (!channel_.wait(kAliveCheckMs)) {
    waited += kAliveCheckMs;
    // Looked at before the child's end, so that a held call is reported by its name. Here it is
    // only kept; the caller decides when to report it.
    if (auto call = refused_.take()) {
      refused_call_ = *call;
      return Hello::kRefusedCall;
    }
    if (ended(nullptr)) return Hello::kNone;
    if (waited >= kHelloTimeoutMs) return Hello::kNone;
  }
  const Message& m = channel_.slot();
  if (m.op != Op::kHello) return Hello::kNone;
  far_data_size_ = m.a;
  return Hello::kSaid;
}

void LinkServer::accept(uint16_t psp_segment, uint16_t far_data_segment) {
  Message m{};
  m.op = Op::kReply;
  m.a = psp_segment;
  m.b = far_data_segment;
  // The EGA's window is reached through the link; plain memory directly.
  if (runtime_.machine().memory().window_size() != 0) {
    m.c = runtime_.machine().memory().window_base();
    m.d = runtime_.machine().memory().window_size();
  }
  channel_.send(m);
}

void LinkServer::broken(const std::string& why) {
  runtime_.machine().log().write("program " + name_ + " " + why +
                                 "; it ends as a program that terminated");
  // Unwinds serve together with any callbacks nested in it.
  throw ProgramEnded{0xFF};
}

void LinkServer::report_refused_call() {
  runtime_.machine().fault("program " + name_ + " made the " + refused_call_ +
                           ", which the machine's programs may not make");
}

// `how` is filled only by the call that first sees the end; later calls answer from ended_ and
// leave it untouched.
bool LinkServer::ended(siginfo_t* how) {
  if (ended_) return true;
  siginfo_t info{};
  // WNOWAIT leaves the child unreaped. With WNOHANG, waitid also succeeds when the child is still
  // running, and then si_pid stays 0.
  if (waitid(P_PID, id_t(child_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == 0) {
    return false;
  }
  ended_ = true;
  if (how != nullptr) *how = info;
  return true;
}

Message LinkServer::wait_for_child() {
  // A child that floods the machine with requests keeps it as busy as one
  // that never calls: the watchdog looks at both.
  if (++requests_ % kRequestsPerWatch == 0) runtime_.machine().watch();
  while (!channel_.wait(kAliveCheckMs)) {
    runtime_.machine().watch();
    if (auto call = refused_.take()) {
      refused_call_ = *call;
      report_refused_call();
    }
    siginfo_t info{};
    if (ended(&info)) {
      if (info.si_code == CLD_KILLED || info.si_code == CLD_DUMPED) {
        // For a killed or dumped child si_status is the signal's number, not an exit status.
        const int signal = info.si_status;
        runtime_.note_killed(name_, signal);
        broken("died, killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")");
      }
      // Even an exit with status 0 comes here: a main that returned is told by Op::kExit, not by
      // the end of the process.
      broken("died without saying that its main had returned");
    }
  }
  // Returned as a copy, so the values handle checks are the ones it then uses, and a nested
  // callback can take further messages without changing the request its caller is still working
  // on.
  return channel_.slot();
}

void LinkServer::reply(uint32_t a, const sys::Regs& regs) {
  Message m{};
  m.op = Op::kReply;
  m.a = a;
  m.regs = regs;
  channel_.send(m);
}

void LinkServer::callback(uint32_t number, sys::Regs& frame) {
  Message m{};
  m.op = Op::kCallback;
  m.a = number;
  m.regs = frame;
  channel_.send(m);
  // The handler may make requests of its own: an INT it issues is handled and answered here, and
  // the loop goes on to wait for kCallbackDone.
  for (;;) {
    const Message request = wait_for_child();
    if (request.op == Op::kCallbackDone) {
      // The registers as the handler left them go back to the code that called the entry point.
      frame = request.regs;
      return;
    }
    int code = 0;
    // The end of main cannot be taken here, because an outer request is still being served further
    // up the stack.
    if (handle(request, &code)) broken("ended its main inside one of its own handlers");
  }
}

int LinkServer::serve() {
  for (;;) {
    const Message request = wait_for_child();
    int code = 0;
    if (handle(request, &code)) return code;
  }
}

bool LinkServer::handle(const Message& q, int* code) {
  ProgramRuntime& m = runtime_;
  sys::Regs regs = q.regs;
  switch (q.op) {
    case Op::kInt:
      // Without the check the cast would turn 121h into INT 21h.
      if (q.a > 0xFF) broken("sent a bad interrupt number");
      // May come back into callback before it returns, when the interrupt leads to one of the
      // child's entry points.
      m.int86(uint8_t(q.a), regs);
      reply(0, regs);
      return false;
    case Op::kCallHandler:
      m.call_interrupt_handler(far_from(q.a), regs);
      reply(0, regs);
      return false;
    case Op::kSetInterruptFlag:
      m.set_interrupt_flag(q.a != 0);
      reply(0, regs);
      return false;
    case Op::kGetInterruptFlag:
      reply(m.interrupt_flag() ? 1 : 0, regs);
      return false;
    case Op::kIn8:
      reply(m.in8(uint16_t(q.a)), regs);
      return false;
    case Op::kIn16:
      reply(m.in16(uint16_t(q.a)), regs);
      return false;
    case Op::kOut8:
      m.out8(uint16_t(q.a), uint8_t(q.b));
      reply(0, regs);
      return false;
    case Op::kOut16:
      m.out16(uint16_t(q.a), uint16_t(q.b));
      reply(0, regs);
      return false;
    case Op::kRead8:
      reply(m.read8(q.a), regs);
      return false;
    case Op::kRead16:
      reply(m.read16(q.a), regs);
      return false;
    case Op::kWrite8:
      m.write8(q.a, uint8_t(q.b));
      reply(0, regs);
      return false;
    case Op::kWrite16:
      m.write16(q.a, uint16_t(q.b));
      reply(0, regs);
      return false;
    case Op::kFill8:
      // A count of 0x10000 would become 0 in the cast; 0xFFFF is the largest that keeps its value.
      if (q.c > 0xFFFF) broken("sent a bad count");
      m.fill8(q.a, uint8_t(q.b), uint16_t(q.c));
      reply(0, regs);
      return false;
    case Op::kFill16:
      if (q.c > 0xFFFF) broken("sent a bad count");
      m.fill16(q.a, uint16_t(q.b), uint16_t(q.c));
      reply(0, regs);
      return false;
    case Op::kCopy:
      if (q.c > 0xFFFF) broken("sent a bad count");
      m.copy(far_from(q.a), far_from(q.b), uint16_t(q.c));
      reply(0, regs);
      return false;
    case Op::kReadBlock:
      if (q.c > 0xFFFF) broken("sent a bad count");
      // The bytes travel in the channel's data area, not in the message, and must be there before
      // the reply gives the child its turn.
      m.read_block(channel_.data(), far_from(q.a), uint16_t(q.c));
      reply(0, regs);
      return false;
    case Op::kWriteBlock:
      if (q.c > 0xFFFF) broken("sent a bad count");
      m.write_block(far_from(q.a), channel_.data(), uint16_t(q.c));
      reply(0, regs);
      return false;
    case Op::kEntryAddress: {
      // The machine keeps a child's share of the routine segment itself: a
      // child that wrote its own requests once filled the segment, and
      // kel_em aborted.
      const uint32_t number = q.a;
      if (number >= sys::link::kMaxEntryPoints) {
        m.machine().fault("program " + name_ + " asked for entry point " + std::to_string(number) +
                          "; a program has at most " + std::to_string(sys::link::kMaxEntryPoints));
      }
      // Asking again for the same number gives the address of the first time and adds no second
      // routine.
      auto known = entries_.find(number);
      if (known == entries_.end()) {
        // The routine holds `this`, so the server must live for as long as the runtime can still
        // call it.
        const sys::FarPtr at = m.add_program_routine(
            m.current_program(), name_ + " entry point " + std::to_string(number),
            [this, number](sys::Regs& frame) { callback(number, frame); });
        known = entries_.emplace(number, at).first;
      }
      reply(far_word(known->second), regs);
      return false;
    }
    case Op::kExit:
      *code = int(q.a & 0xFF);
      // No reply is sent, so the turn stays with the machine and tell_to_end can follow.
      return true;
    default:
      broken("sent a message the link does not know");
  }
}

}  // namespace pc
