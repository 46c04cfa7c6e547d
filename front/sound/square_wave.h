// A square wave of the PC speaker's frequency, sample by sample, keeping its
// phase from one buffer to the next so that a held tone has no clicks.
#pragma once

#include <cstdint>

namespace front {

class SquareWave {
 public:
  // A quarter of full scale: the speaker is loud and harsh at full amplitude.
  static constexpr int16_t kAmplitude = 8000;
  // Above this the PC speaker's cone cannot follow, and the square wave would
  // only alias.
  static constexpr uint32_t kHighestAudible = 20000;

  explicit SquareWave(int rate) : rate_(rate) {}
  // `count` samples at `hz` and `volume` percent of kAmplitude; silence at
  // 0 Hz and above kHighestAudible.
  void fill(int16_t* samples, int count, uint32_t hz, int volume = 100);

 private:
  int rate_;
  // The phase in 1/rate_ of a period, counted in whole numbers so that the
  // half periods stay exact over any length of tone.
  int64_t phase_ = 0;
};

}  // namespace front
