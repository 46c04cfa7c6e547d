// The sys backend of a program running as a child process of the machine:
// every request goes over the client link and waits for its answer, while
// the machine may call the program's own entry points back in between. Plain
// memory is reached directly through the shared mapping of the machine's
// memory; the adapter's window (EGA planes) goes over the link.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "sys/link/link_channel.h"
#include "sys/link/machine_mapping.h"
#include "sys/program.h"
#include "sys_native/backend.h"

const sys::ProgramInfo& sys_main_program();

namespace sys::link {
namespace {

constexpr uint32_t kMemorySize = 0x100000;

uint32_t far_word(FarPtr p) {
  return (uint32_t{p.seg} << 16) | p.off;
}
FarPtr far_from(uint32_t w) {
  return FarPtr{uint16_t(w), uint16_t(w >> 16)};
}

class ChildBackend final : public native::Backend {
 public:
  ChildBackend(uint8_t* memory, Page* page) : memory_(memory), channel_(page, kChildTurn) {}

  // The hello exchange: returns false when the machine refuses the program.
  bool hello(uint32_t far_data_size) {
    Message m{};
    m.op = Op::kHello;
    m.a = far_data_size;
    const Message& r = request(m);
    if (r.op != Op::kReply) return false;
    psp_ = uint16_t(r.a);
    far_data_ = uint16_t(r.b);
    window_base_ = r.c;
    window_size_ = r.d;
    return true;
  }

  [[noreturn]] void exit_program(int code) {
    Message m{};
    m.op = Op::kExit;
    m.a = uint32_t(code);
    channel_.send(m);
    // The machine answers with kTerminate once it has taken the code.
    channel_.wait(5000);
    _exit(0);
  }

  void int86(uint8_t vector, Regs& regs) override {
    Message m{};
    m.op = Op::kInt;
    m.a = vector;
    m.regs = regs;
    regs = request(m).regs;
  }
  void call_interrupt_handler(FarPtr handler, Regs& regs) override {
    Message m{};
    m.op = Op::kCallHandler;
    m.a = far_word(handler);
    m.regs = regs;
    regs = request(m).regs;
  }
  void set_interrupt_flag(bool enabled) override { simple(Op::kSetInterruptFlag, enabled ? 1 : 0); }
  bool interrupt_flag() const override {
    return const_cast<ChildBackend*>(this)->simple(Op::kGetInterruptFlag) != 0;
  }
  uint8_t in8(uint16_t port) override { return uint8_t(simple(Op::kIn8, port)); }
  uint16_t in16(uint16_t port) override { return uint16_t(simple(Op::kIn16, port)); }
  void out8(uint16_t port, uint8_t value) override { simple(Op::kOut8, port, value); }
  void out16(uint16_t port, uint16_t value) override { simple(Op::kOut16, port, value); }

  uint8_t read8(uint32_t linear) override {
    linear &= kMemorySize - 1;
    if (in_window(linear, 1)) return uint8_t(simple(Op::kRead8, linear));
    return memory_[linear];
  }
  uint16_t read16(uint32_t linear) override {
    if (in_window(linear, 2) || linear + 1 >= kMemorySize)
      return uint16_t(simple(Op::kRead16, linear));
    return uint16_t(memory_[linear] | (memory_[linear + 1] << 8));
  }
  void write8(uint32_t linear, uint8_t value) override {
    linear &= kMemorySize - 1;
    if (in_window(linear, 1)) {
      simple(Op::kWrite8, linear, value);
      return;
    }
    memory_[linear] = value;
  }
  void write16(uint32_t linear, uint16_t value) override {
    if (in_window(linear, 2) || linear + 1 >= kMemorySize) {
      simple(Op::kWrite16, linear, value);
      return;
    }
    memory_[linear] = uint8_t(value);
    memory_[linear + 1] = uint8_t(value >> 8);
  }
  void fill8(uint32_t linear, uint8_t value, uint16_t count) override {
    if (in_window(linear, count) || linear + count > kMemorySize) {
      simple(Op::kFill8, linear, value, count);
      return;
    }
    std::memset(memory_ + linear, value, count);
  }
  void fill16(uint32_t linear, uint16_t value, uint16_t count) override {
    simple(Op::kFill16, linear, value, count);
  }
  void copy(FarPtr to, FarPtr from, uint16_t count) override {
    simple(Op::kCopy, far_word(to), far_word(from), count);
  }
  void read_block(void* to, FarPtr from, uint16_t count) override {
    Message m{};
    m.op = Op::kReadBlock;
    m.a = far_word(from);
    m.c = count;
    request(m);
    std::memcpy(to, channel_.data(), count);
  }
  void write_block(FarPtr to, const void* from, uint16_t count) override {
    Message m{};
    m.op = Op::kWriteBlock;
    m.a = far_word(to);
    m.c = count;
    std::memcpy(channel_.data(), from, count);
    request(m);
  }

  FarPtr entry_address(InterruptHandler handler) override {
    for (size_t i = 0; i < handler_count_; ++i) {
      if (handlers_[i].handler == handler) return handlers_[i].address;
    }
    // The table is fixed: a program in its sandbox gets no new memory.
    if (handler_count_ == kMaxHandlers) return FarPtr{};
    const uint32_t number = uint32_t(handler_count_);
    const FarPtr address = far_from(simple(Op::kEntryAddress, number));
    handlers_[handler_count_++] = {handler, address};
    return address;
  }
  uint8_t* far_data_base() override { return memory_ + (uint32_t{far_data_} << 4); }
  FarPtr far_data_address() override { return FarPtr{0, far_data_}; }
  uint16_t psp_segment() override { return psp_; }
  uint16_t program_paragraphs() override {
    return uint16_t(16 + (sys_main_program().far_data_size + 15) / 16);
  }

 private:
  struct Entry {
    InterruptHandler handler;
    FarPtr address;
  };

  bool in_window(uint32_t linear, uint32_t count) const {
    return window_size_ != 0 && linear < window_base_ + window_size_ &&
           linear + count > window_base_;
  }

  uint32_t simple(Op op, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0) {
    Message m{};
    m.op = op;
    m.a = a;
    m.b = b;
    m.c = c;
    return request(m).a;
  }

  // Sends a request and waits for its answer, running the callbacks the
  // machine makes in between (each may itself issue requests).
  const Message& request(const Message& m) {
    channel_.send(m);
    for (;;) {
      channel_.wait(-1);
      const Message& in = channel_.slot();
      switch (in.op) {
        case Op::kReply:
          return in;
        case Op::kCallback: {
          const uint32_t number = in.a;
          Regs frame = in.regs;
          if (number < handler_count_) handlers_[number].handler(frame);
          Message done{};
          done.op = Op::kCallbackDone;
          done.regs = frame;
          channel_.send(done);
          break;
        }
        case Op::kTerminate:
        default:
          _exit(0);
      }
    }
  }

  uint8_t* memory_;
  Channel channel_;
  uint16_t psp_ = 0;
  uint16_t far_data_ = 0;
  uint32_t window_base_ = 0;
  uint32_t window_size_ = 0;
  static constexpr size_t kMaxHandlers = kMaxEntryPoints;
  Entry handlers_[kMaxHandlers] = {};
  size_t handler_count_ = 0;
};

}  // namespace
}  // namespace sys::link

// The entry of a program file: map the machine's memory and the link page,
// say hello, build the far data, run the program, report its return code.
int main() {
  using namespace sys::link;
  const char* link = std::getenv(kLinkEnvironment);
  int memory_fd = -1;
  int link_fd = -1;
  if (link == nullptr || std::sscanf(link, "%d,%d", &memory_fd, &link_fd) != 2) {
    std::fprintf(stderr, "%s: this is a program of the simulated PC; start it from kel_em\n",
                 sys_main_program().name);
    return 1;
  }
  uint8_t* memory = map_machine_memory(memory_fd);
  void* page = mmap(nullptr, sizeof(Page), PROT_READ | PROT_WRITE, MAP_SHARED, link_fd, 0);
  if (memory == nullptr || page == MAP_FAILED) {
    std::fprintf(stderr, "%s: cannot map the machine's memory\n", sys_main_program().name);
    return 1;
  }
  // The machine confined this process before it ran: the filter that holds
  // allows these mappings, and no file, socket or process (child_sandbox.h
  // of the machine).
  static ChildBackend backend(memory, static_cast<Page*>(page));
  static sys::native::Target target{&backend};
  sys::native::set_current_target(&target);
  const sys::ProgramInfo& program = sys_main_program();
  if (!backend.hello(program.far_data_size)) _exit(0);
  target.far_data = backend.far_data_base();
  program.construct_far_data(backend.far_data_base());
  backend.exit_program(program.main());
}
