// Watches a client at the two roads by which it reaches the host: its INT 61h
// calls, and the DOS calls it makes, the writes to the host's captured output
// handle among them. It sits in front of whichever host serves the client,
// so the same records come from any host.
//
// Three routines of the machine do the watching:
// - the DOS watch, in front of DOS from before the host starts (so the
//   host's DOS hook, when it is in, chains to it): every DOS call that
//   reaches DOS;
// - the service watch, in front of the host's INT 61h from the client's
//   start: every service call;
// - the channel watch, in front of the host's DOS hook from each service 10
//   with AL = 1 to the next service 29: the handle the host captures (the
//   first file created or opened after its hook went in, once in the
//   host's life) and every write to it, which the host draws and never
//   passes on to DOS.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "sys/regs.h"

namespace client_test {

enum class EventKind {
  kService,       // an INT 61h call: in = registers given, out = returned
  kChannelWrite,  // a DOS write to the captured handle: bytes
  kDos,           // a DOS call that reached DOS: in, out; text for names
};

struct Event {
  EventKind kind;
  sys::Regs in;
  sys::Regs out;
  std::vector<uint8_t> bytes;  // what a write wrote, or the command tail of EXEC
  std::string text;            // the file name of a create, open or EXEC; a console string
};

class ChannelRecorder {
 public:
  static constexpr uint8_t kHostInterrupt = 0x61;
  static constexpr uint8_t kDosInterrupt = 0x21;

  // Before the host starts: the DOS watch goes in front of DOS.
  void watch_dos(pc::Machine& m) {
    machine_ = &m;
    dos_ = m.vector(kDosInterrupt);
    const sys::FarPtr watch =
        m.add_routine("test DOS watch", [this](sys::Regs& f) { dos_call(f); });
    m.set_vector(kDosInterrupt, watch);
  }

  // When the client starts: the service watch goes in front of the host.
  void watch_services(pc::Machine& m) {
    host_ = m.vector(kHostInterrupt);
    channel_watch_ = m.add_routine("test channel watch", [this](sys::Regs& f) { channel_call(f); });
    const sys::FarPtr watch =
        m.add_routine("test service watch", [this](sys::Regs& f) { service_call(f); });
    m.set_vector(kHostInterrupt, watch);
  }

  // Runs before each service call reaches the host, with the registers
  // given; the host can be asked things through host_service meanwhile.
  void on_service(std::function<void(const sys::Regs&)> probe) { probe_ = std::move(probe); }

  // Runs before each DOS call that reaches DOS, with the registers given.
  void on_dos(std::function<void(const sys::Regs&)> probe) { dos_probe_ = std::move(probe); }

  // A service call straight to the host, not recorded.
  sys::Regs host_service(uint8_t code, sys::Regs r = {}) {
    r.ah() = code;
    machine_->call_interrupt_handler(host_, r);
    return r;
  }

  const std::vector<Event>& events() const { return events_; }
  bool captured() const { return captured_; }
  uint16_t captured_handle() const { return handle_; }

  // Every byte written to the captured handle, in order.
  std::vector<uint8_t> channel_bytes() const {
    std::vector<uint8_t> all;
    for (const Event& e : events_) {
      if (e.kind == EventKind::kChannelWrite) all.insert(all.end(), e.bytes.begin(), e.bytes.end());
    }
    return all;
  }
  std::vector<std::vector<uint8_t>> channel_writes() const {
    std::vector<std::vector<uint8_t>> writes;
    for (const Event& e : events_) {
      if (e.kind == EventKind::kChannelWrite) writes.push_back(e.bytes);
    }
    return writes;
  }
  std::vector<Event> service_calls() const { return of_kind(EventKind::kService); }
  std::vector<Event> dos_calls(uint8_t function) const {
    std::vector<Event> calls;
    for (const Event& e : events_) {
      if (e.kind == EventKind::kDos && e.in.ah() == function) calls.push_back(e);
    }
    return calls;
  }
  // The text of the function 09h (write string) calls.
  std::string dos_string_text() const {
    std::string all;
    for (const Event& e : dos_calls(0x09)) all += e.text;
    return all;
  }

 private:
  std::vector<Event> of_kind(EventKind kind) const {
    std::vector<Event> found;
    for (const Event& e : events_) {
      if (e.kind == kind) found.push_back(e);
    }
    return found;
  }

  std::string read_text(sys::FarPtr at, uint8_t end) const {
    std::string s;
    for (uint16_t i = 0; i < 0x400; ++i) {
      const uint8_t c = machine_->memory().read8(at.plus(i).linear());
      if (c == end) break;
      s += char(c);
    }
    return s;
  }
  std::vector<uint8_t> read_bytes(sys::FarPtr at, uint16_t n) const {
    std::vector<uint8_t> b(n);
    for (uint16_t i = 0; i < n; ++i) b[i] = machine_->memory().read8(at.plus(i).linear());
    return b;
  }

  void service_call(sys::Regs& f) {
    if (probe_) probe_(f);
    Event e{EventKind::kService, f, {}, {}, {}};
    const uint8_t service = f.ah();
    const bool hook_dos = f.al() == 1;
    // The channel watch leaves before the host removes its hook, so that
    // the host finds its own vector and puts DOS's back.
    if (service == 29) unwatch_channel();
    machine_->call_interrupt_handler(host_, f);
    e.out = f;
    events_.push_back(e);
    if (service == 10 && hook_dos) watch_channel();
  }

  void watch_channel() {
    if (channel_watched_) return;
    hooked_dos_ = machine_->vector(kDosInterrupt);
    machine_->set_vector(kDosInterrupt, channel_watch_);
    channel_watched_ = true;
  }
  void unwatch_channel() {
    if (!channel_watched_) return;
    if (machine_->vector(kDosInterrupt) == channel_watch_) {
      machine_->set_vector(kDosInterrupt, hooked_dos_);
    }
    channel_watched_ = false;
  }

  void channel_call(sys::Regs& f) {
    const uint8_t function = f.ah();
    if (function == 0x40 && captured_ && f.bx == handle_) {
      Event e{EventKind::kChannelWrite, f, {}, read_bytes({f.dx, f.ds}, f.cx), {}};
      machine_->call_interrupt_handler(hooked_dos_, f);
      e.out = f;
      events_.push_back(e);
      return;
    }
    machine_->call_interrupt_handler(hooked_dos_, f);
    if ((function == 0x3C || function == 0x3D) && !f.carry() && !captured_) {
      captured_ = true;
      handle_ = f.ax;
    }
  }

  void dos_call(sys::Regs& f) {
    if (dos_probe_) dos_probe_(f);
    Event e{EventKind::kDos, f, {}, {}, {}};
    switch (f.ah()) {
      case 0x09:
        e.text = read_text({f.dx, f.ds}, '$');
        break;
      case 0x3C:
      case 0x3D:
        e.text = read_text({f.dx, f.ds}, 0);
        break;
      case 0x4B: {
        e.text = read_text({f.dx, f.ds}, 0);
        const sys::FarPtr block{f.bx, f.es};
        const uint16_t tail_off = machine_->memory().read16(block.plus(2).linear());
        const uint16_t tail_seg = machine_->memory().read16(block.plus(4).linear());
        const sys::FarPtr tail{tail_off, tail_seg};
        const uint8_t length = machine_->memory().read8(tail.linear());
        e.bytes = read_bytes(tail.plus(1), uint16_t(length + 1));
        break;
      }
      default:
        break;
    }
    // The call may not come back (4Ch ends the program; EXEC runs one):
    // it is recorded first, and its results filled in when it returns.
    const size_t at = events_.size();
    events_.push_back(e);
    machine_->call_interrupt_handler(dos_, f);
    events_[at].out = f;
  }

  pc::Machine* machine_ = nullptr;
  sys::FarPtr dos_;
  sys::FarPtr host_;
  sys::FarPtr hooked_dos_;
  sys::FarPtr channel_watch_;
  bool channel_watched_ = false;
  bool captured_ = false;
  uint16_t handle_ = 0;
  std::function<void(const sys::Regs&)> probe_;
  std::function<void(const sys::Regs&)> dos_probe_;
  std::vector<Event> events_;
};

}  // namespace client_test
