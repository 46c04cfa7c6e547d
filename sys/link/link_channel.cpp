#include "sys/link/link_channel.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace sys::link {

namespace {

// About a microsecond and a half of spinning covers a round trip with the
// other side busy on another core; past that, sleeping costs less.
constexpr int kSpinRounds = 4000;

inline void cpu_relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

long futex(std::atomic<uint32_t>* word, int op, uint32_t value, const timespec* timeout) {
  return syscall(SYS_futex, reinterpret_cast<uint32_t*>(word), op, value, timeout, nullptr, 0);
}

}  // namespace

void Channel::send(const Message& message) {
  page_->message = message;
  const Turn other = mine_ == kMachineTurn ? kChildTurn : kMachineTurn;
  page_->turn.store(other, std::memory_order_release);
  futex(&page_->turn, FUTEX_WAKE, 1, nullptr);
}

bool Channel::wait(int timeout_ms) {
  for (int i = 0; i < kSpinRounds; ++i) {
    if (page_->turn.load(std::memory_order_acquire) == mine_) return true;
    cpu_relax();
  }
  const Turn other = mine_ == kMachineTurn ? kChildTurn : kMachineTurn;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (page_->turn.load(std::memory_order_acquire) != mine_) {
    timespec ts{};
    const timespec* tp = nullptr;
    if (timeout_ms >= 0) {
      const auto left = deadline - std::chrono::steady_clock::now();
      if (left <= std::chrono::nanoseconds(0)) return false;
      const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
      ts.tv_sec = ns / 1000000000;
      ts.tv_nsec = ns % 1000000000;
      tp = &ts;
    }
    // Sleeps only while the word still says it is the other side's turn.
    futex(&page_->turn, FUTEX_WAIT, other, tp);
  }
  return true;
}

}  // namespace sys::link
