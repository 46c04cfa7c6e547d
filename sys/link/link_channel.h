// The client link between the machine and a program running as a child
// process: one shared page holding a message slot and a turn word.
//
// There is one flow of control: at any moment either the machine or the
// child works, and the other waits for its turn. The side whose turn it is
// owns the slot; it writes a message and hands the turn over. Waiting spins
// briefly, then sleeps on the turn word with a futex.
//
// Native only.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "sys/regs.h"

namespace sys::link {

// The entry points one child may have: its runtime's table, and the share of
// the routine segment the machine keeps for it.
constexpr uint32_t kMaxEntryPoints = 64;

enum class Op : uint32_t {
  // child -> machine
  kHello = 1,         // a = far data size; the child is ready
  kInt,               // a = vector, regs
  kCallHandler,       // a = far address (seg << 16 | off), regs
  kSetInterruptFlag,  // a = 0 or 1
  kGetInterruptFlag,
  kIn8,  // a = port
  kIn16,
  kOut8,  // a = port, b = value
  kOut16,
  kRead8,  // a = linear
  kRead16,
  kWrite8,  // a = linear, b = value
  kWrite16,
  kFill8,  // a = linear, b = value, c = count
  kFill16,
  kCopy,          // a = to (far), b = from (far), c = count
  kReadBlock,     // a = from (far), c = count; reply data
  kWriteBlock,    // a = to (far), c = count, data
  kEntryAddress,  // a = the child's handler number, below kMaxEntryPoints; reply a = far address
  kExit,          // a = return code: main returned
  kCallbackDone,  // regs: the handler's frame
  // machine -> child
  kReply = 100,  // a, regs: the result
  kCallback,     // a = handler number, regs: the frame
  kTerminate,    // the program has ended: exit at once
};

struct Message {
  Op op;
  uint32_t a;
  uint32_t b;
  uint32_t c;
  uint32_t d;
  Regs regs;
};

constexpr size_t kDataSize = 0x10000;  // one segment's worth of block data

enum Turn : uint32_t { kMachineTurn = 0, kChildTurn = 1 };

struct Page {
  std::atomic<uint32_t> turn;
  Message message;
  uint8_t data[kDataSize];
};
static_assert(std::atomic<uint32_t>::is_always_lock_free);

class Channel {
 public:
  Channel(Page* page, Turn mine) : page_(page), mine_(mine) {}

  Page* page() const { return page_; }
  Message& slot() { return page_->message; }
  uint8_t* data() { return page_->data; }

  // Writes the message into the slot and hands the turn to the other side.
  void send(const Message& message);
  // Waits until it is this side's turn; false when timeout_ms passed first
  // (negative: wait for ever). The message is then in slot().
  bool wait(int timeout_ms);

 private:
  Page* page_;
  Turn mine_;
};

// The environment variable through which a child finds the machine's memory
// and its link page: "<memory fd>,<link fd>".
constexpr const char* kLinkEnvironment = "KEL_EM_LINK";

}  // namespace sys::link
