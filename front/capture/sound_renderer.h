// The speaker's sound as samples from its timed events: the square wave of
// each event's frequency from its machine time to the next event's. The
// events alone decide the samples, not when the front end hears of them or
// what the live audio device is doing, so the same events always give the
// same samples, at full volume whatever the window's volume is.
#pragma once

#include <cstdint>
#include <vector>

#include "front/sound/square_wave.h"
#include "pc/devices/speaker.h"

namespace front {

class SoundRenderer {
 public:
  static constexpr int kRate = 44100;

  // Sound from machine time `start_ns`, where the speaker sounds
  // `frequency_hz` (0: silent).
  SoundRenderer(int64_t start_ns, uint32_t frequency_hz) : start_ns_(start_ns), hz_(frequency_hz) {}

  // The samples up to the event's time at the frequency so far appended to
  // `out`; the event's frequency from then on. An event from before the
  // samples already given counts from their end.
  void event(const pc::SoundEvent& e, std::vector<int16_t>* out);
  // The samples up to machine time `t_ns` appended to `out`.
  void render_until(int64_t t_ns, std::vector<int16_t>* out);
  // How many samples have been given.
  int64_t samples() const { return samples_; }

 private:
  int64_t start_ns_;
  uint32_t hz_;
  int64_t samples_ = 0;
  SquareWave wave_{kRate};
};

}  // namespace front
