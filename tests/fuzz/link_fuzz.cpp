// The machine's side of the client link with a child that sends any
// messages: requests with any operation, addresses, counts and registers,
// answers to callbacks or garbage, over a page whose block data it also
// writes at random, and as many entry-address requests as it likes (past a
// program's share). The machine serves them or ends the program, and never
// crashes, hangs or reaches outside its memory.
//
// The child is a thread of this process that plays the child's side of the
// channel.
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>

#include "pc/link/child_sandbox.h"
#include "pc/link/link_server.h"
#include "pc/machine.h"
#include "pc/runtime/program_end.h"
#include "pc/runtime/program_runtime.h"
#include "sys/link/link_channel.h"

namespace {

using sys::link::Message;
using sys::link::Op;

constexpr uint16_t kPsp = 0x2000;
constexpr uint16_t kFarData = 0x2010;
constexpr size_t kMessageBytes = 1 + 12 + 24;

// A message of the input: its operation (one of the link's, now and then one
// it does not know), three words and the registers; with the operation
// byte's top bit, the first word is also written into the page's block data
// where the second says.
Message message_of(const uint8_t* p) {
  static constexpr uint32_t kOps[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,   10,  11,  12,    13,
                                      14, 15, 16, 17, 18, 19, 20, 21, 100, 101, 102, 0x7777};
  Message m{};
  m.op = static_cast<Op>(kOps[p[0] % (sizeof kOps / sizeof kOps[0])]);
  std::memcpy(&m.a, p + 1, 4);
  std::memcpy(&m.b, p + 5, 4);
  std::memcpy(&m.c, p + 9, 4);
  std::memcpy(&m.regs, p + 13, sizeof m.regs);
  return m;
}

// The child's side: hello, then each message, answering the machine's
// callbacks, until the messages run out (then the end of main) or the
// machine says to end.
void play_child(sys::link::Page* page, const uint8_t* data, size_t count) {
  sys::link::Channel channel(page, sys::link::kChildTurn);
  auto exchange = [&](const Message& m) {
    channel.send(m);
    for (;;) {
      channel.wait(-1);
      const Message in = channel.slot();
      if (in.op == Op::kReply) return true;
      if (in.op != Op::kCallback) return false;
      // A callback's frame comes back as it went.
      Message done{};
      done.op = Op::kCallbackDone;
      done.regs = in.regs;
      channel.send(done);
    }
  };
  Message hello{};
  hello.op = Op::kHello;
  hello.a = 64;
  if (!exchange(hello)) return;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = data + i * kMessageBytes;
    const Message m = message_of(p);
    if (p[0] & 0x80) std::memcpy(page->data + (m.b % (sys::link::kDataSize - 3)), &m.a, 4);
    if (!exchange(m)) return;
  }
  Message exit{};
  exit.op = Op::kExit;
  channel.send(exit);
  channel.wait(-1);  // the machine's answer: the end
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const size_t count = size / kMessageBytes;
  // Enough for a flood past the 64 entry points of a program's share.
  if (count > 256) return 0;
  pc::Machine m({.adapter = pc::AdapterKind::kEga});
  m.log().set_sink([](const std::string&) {});
  // A program that waits for input that never comes is ended, as a run's
  // input running out ends it.
  m.set_idle_hook([](pc::IdleReason reason) {
    if (reason == pc::IdleReason::kInput) pc::end_running_program(0);
  });
  pc::ProgramRuntime runtime(m);
  auto page = std::make_unique<sys::link::Page>();
  page->turn.store(sys::link::kChildTurn);
  // A thread makes no call the machine would have to refuse.
  pc::RefusedCalls no_filter(-1);
  pc::LinkServer server(runtime, page.get(), getpid(), "fuzzed child", no_filter);
  std::atomic<bool> child_done{false};
  std::thread child([&] {
    play_child(page.get(), data, count);
    child_done.store(true);
  });
  if (server.await_hello() == pc::LinkServer::Hello::kSaid) {
    server.accept(kPsp, kFarData);
    runtime.run_function(
        "fuzzed child", [&] { return server.serve(); }, kPsp, kFarData, 64);
  }
  // However the program ended, the child is told so once it waits.
  while (!child_done.load()) {
    if (server.child_waiting()) {
      server.tell_to_end();
      break;
    }
    std::this_thread::yield();
  }
  child.join();
  return 0;
}
