/*
 * Turns port writes into timed changes of the audible frequency. Port 43h sets channel 2's mode
 * and drops its count, port 42h builds a new count a byte at a time, and port 61h opens the gate
 * and the speaker. Whatever completes such a change calls update(), which works out the frequency
 * from this shared state and records it if it is new.
 */
#include "pc/devices/speaker.h"

#include <string>

#include "pc/machine.h"

namespace pc {

namespace {

constexpr uint8_t kChannel2 = 2;
constexpr uint8_t kReadBack = 3;  // the 8254's read-back command in the channel field

// Port 61h.
constexpr uint8_t kTimer2Gate = 0x01;
constexpr uint8_t kSpeakerData = 0x02;
constexpr uint8_t kTimer2Output = 0x20;

constexpr uint8_t kRateGenerator = 2;
constexpr uint8_t kSquareWave = 3;

// Reads each nibble as a decimal digit: 0x1234 gives 1234. Zero counts as 10000, so the result can
// be used as a divisor.
uint32_t bcd_value(uint16_t count) {
  const uint32_t value = ((count >> 12) & 0xF) * 1000u + ((count >> 8) & 0xF) * 100u +
                         ((count >> 4) & 0xF) * 10u + (count & 0xF);
  return value == 0 ? 10000 : value;
}

}  // namespace

Speaker::Speaker(Machine& machine) : machine_(machine) {}

void Speaker::install() {
  machine_.io().attach(kTimerChannel2, kTimerControl, this);
  machine_.io().attach(kSystemControl, kSystemControl, this);
}

uint8_t Speaker::port_read(uint16_t port) {
  switch (port) {
    case kTimerChannel2:
      return read_count();
    case kSystemControl:
      // Gate low holds a periodic mode's output high.
      output_ = counting() ? !output_ : true;
      return uint8_t((system_control_ & ~kTimer2Output) | (output_ ? kTimer2Output : 0));
    default:
      // The control register is write-only; the bus floats.
      return 0xFF;
  }
}

void Speaker::port_write(uint16_t port, uint8_t value) {
  switch (port) {
    case kTimerChannel2:
      write_count(value);
      break;
    case kTimerControl:
      control_word(value);
      break;
    case kSystemControl:
      system_control_ = value;
      update();
      break;
    default:
      break;
  }
}

void Speaker::control_word(uint8_t value) {
  const uint8_t channel = value >> 6;
  if (channel != kChannel2) {
    const std::string what =
        channel == kReadBack ? "read-back command" : "channel " + std::to_string(channel);
    // The BIOS tick runs from the machine's clock, not from channel 0.
    machine_.log().write_once("PIT " + what,
                              "speaker: a control word for the timer's " + what + " is ignored");
    return;
  }
  const auto access = Access((value >> 4) & 3);
  if (access == kLatch) {
    // A latch command only holds the count for reading. It returns here because going on would
    // unload the count and stop the tone.
    latch_ = count_;
    latched_ = true;
    return;
  }
  access_ = access;
  // Modes 6 and 7 are the 8254's other names for 2 and 3.
  mode_ = uint8_t((value >> 1) & 7);
  if (mode_ >= 6) mode_ = uint8_t(mode_ - 4);
  bcd_ = (value & 1) != 0;
  // counting() is now false until load() runs, so the update() below ends a sounding tone. The
  // byte flags start again too, so the next byte is a low one in two-byte access.
  loaded_ = false;
  write_high_next_ = false;
  read_high_next_ = false;
  latched_ = false;
  update();
}

void Speaker::write_count(uint8_t value) {
  switch (access_) {
    case kLowByte:
      load(value);
      break;
    case kHighByte:
      load(uint16_t(value << 8));
      break;
    case kLowThenHigh:
    case kLatch:
      // Until the high byte comes the channel goes on with its old count.
      if (!write_high_next_) {
        pending_low_ = value;
        write_high_next_ = true;
      } else {
        write_high_next_ = false;
        // For example, A9h then 04h load 04A9h = 1193, and 1193182 / 1193 gives 1000 Hz.
        load(uint16_t(pending_low_ | (value << 8)));
      }
      break;
  }
}

uint8_t Speaker::read_count() {
  machine_.log().write_once("PIT channel 2 read",
                            "speaker: reading timer 2 gives its count as loaded; the counter's "
                            "motion is not modelled");
  const uint16_t value = latched_ ? latch_ : count_;
  bool done = true;
  uint8_t byte = uint8_t(value);
  switch (access_) {
    case kLowByte:
      break;
    case kHighByte:
      byte = uint8_t(value >> 8);
      break;
    case kLowThenHigh:
    case kLatch:
      byte = read_high_next_ ? uint8_t(value >> 8) : uint8_t(value);
      // In two-byte access the latch is held until the high byte is read, so that both halves come
      // from the same value.
      done = read_high_next_;
      read_high_next_ = !read_high_next_;
      break;
  }
  if (done) latched_ = false;
  return byte;
}

void Speaker::load(uint16_t count) {
  count_ = count;
  loaded_ = true;
  update();
}

uint32_t Speaker::divisor() const {
  if (bcd_) return bcd_value(count_);
  return count_ == 0 ? 65536u : count_;
}

bool Speaker::counting() const {
  return loaded_ && (system_control_ & kTimer2Gate) != 0;
}

void Speaker::update() {
  uint32_t hz = 0;
  if (counting() && (system_control_ & kSpeakerData) != 0) {
    if (mode_ == kRateGenerator || mode_ == kSquareWave) {
      // The division drops the fraction: the largest divisor, 65536, gives 18 Hz. divisor() never
      // returns 0.
      hz = kTimerHz / divisor();
    } else {
      machine_.log().write_once(
          "PIT channel 2 mode " + std::to_string(mode_),
          "speaker: timer 2 in mode " + std::to_string(mode_) + " gives no tone");
    }
  }
  // Writes that leave the tone as it was, such as other bits of port 61h, add no event.
  if (hz == heard_hz_) return;
  heard_hz_ = hz;
  events_.push_back({machine_.clock().now_ns(), hz});
  // The reference points into events_ and lasts only until the vector grows, so a listener that
  // keeps the event must copy it.
  if (listener_) listener_(events_.back());
}

}  // namespace pc
