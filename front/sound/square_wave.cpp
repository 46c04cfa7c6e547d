/*
 * Fills sample buffers with a square wave, stepping a phase that carries over between calls.
 */
#include "front/sound/square_wave.h"

#include <algorithm>

namespace front {

void SquareWave::fill(int16_t* samples, int count, uint32_t hz, int volume) {
  if (hz == 0 || hz > kHighestAudible || rate_ <= 0) {
    for (int i = 0; i < count; ++i) samples[i] = 0;
    return;
  }
  const auto amplitude = static_cast<int16_t>(kAmplitude * std::clamp(volume, 0, 100) / 100);
  for (int i = 0; i < count; ++i) {
    // At rate 44100 and 441 Hz, 50 samples are high, then 50 low.
    samples[i] = 2 * phase_ < rate_ ? amplitude : static_cast<int16_t>(-amplitude);
    phase_ += hz;
    if (phase_ >= rate_) phase_ -= rate_;
  }
}

}  // namespace front
