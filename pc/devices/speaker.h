// The PC speaker: channel 2 of the 8253/8254 timer (ports 42h and 43h) and the
// system control port 61h, recorded as timed sound events.
//
// The speaker sounds at 1193182 / divisor Hz (a divisor of 0 counts 65536)
// while bit 0 (timer 2 gate) and bit 1 (speaker data) of port 61h are both
// set and channel 2 has a count in a periodic mode (2, rate generator, or 3,
// square wave). After a control word the channel is silent until its new count
// is complete, as the chip's output waits for it. Every change of the audible
// frequency is an event (machine time in ns, frequency in Hz, 0 for silence).
//
// The counter's motion is not modelled: reading port 42h gives the count last
// loaded (or latched), and bit 5 of port 61h, timer 2's output, toggles at
// each read while the channel counts, so that a program polling it moves on.
// Channels 0 and 1 are the BIOS's: their control words are logged and ignored.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "pc/core/io_bus.h"

namespace pc {

class Machine;

struct SoundEvent {
  int64_t t_ns = 0;
  uint32_t frequency_hz = 0;  // 0: silence
  friend bool operator==(const SoundEvent&, const SoundEvent&) = default;
};

class Speaker : public PortDevice {
 public:
  using Listener = std::function<void(const SoundEvent&)>;

  static constexpr uint32_t kTimerHz = 1193182;

  explicit Speaker(Machine& machine);
  // Decodes ports 42h, 43h and 61h.
  void install();

  const std::vector<SoundEvent>& events() const { return events_; }
  // Called with each new event, after it is recorded.
  void set_listener(Listener listener) { listener_ = std::move(listener); }
  // The frequency heard now, 0 for silence.
  uint32_t frequency() const { return heard_hz_; }

  uint8_t port_read(uint16_t port) override;
  void port_write(uint16_t port, uint8_t value) override;

 private:
  enum Port : uint16_t { kTimerChannel2 = 0x42, kTimerControl = 0x43, kSystemControl = 0x61 };
  // Access modes of a control word (bits 5-4).
  enum Access : uint8_t { kLatch = 0, kLowByte = 1, kHighByte = 2, kLowThenHigh = 3 };

  void control_word(uint8_t value);
  void write_count(uint8_t value);
  uint8_t read_count();
  void load(uint16_t count);
  uint32_t divisor() const;
  bool counting() const;
  void update();

  Machine& machine_;
  std::vector<SoundEvent> events_;
  Listener listener_;
  uint32_t heard_hz_ = 0;

  // Channel 2.
  Access access_ = kLowThenHigh;
  uint8_t mode_ = 3;
  bool bcd_ = false;
  bool loaded_ = false;
  uint16_t count_ = 0;
  uint8_t pending_low_ = 0;
  bool write_high_next_ = false;
  bool read_high_next_ = false;
  bool latched_ = false;
  uint16_t latch_ = 0;
  bool output_ = true;

  uint8_t system_control_ = 0;
};

}  // namespace pc
