/*
 * Fills buffers with a square wave whose phase carries over between calls.
 */
#include "front/window/square_wave.h"

namespace front {

void SquareWave::fill(int16_t* samples, int count, uint32_t hz) {
  if (hz == 0 || hz > kHighestAudible || rate_ <= 0) {
    for (int i = 0; i < count; ++i) samples[i] = 0;
    return;
  }
  for (int i = 0; i < count; ++i) {
    samples[i] = 2 * phase_ < rate_ ? kAmplitude : static_cast<int16_t>(-kAmplitude);
    phase_ += hz;
    // Keeping the remainder holds the average pitch when hz does not divide rate_.
    if (phase_ >= rate_) phase_ -= rate_;
  }
}

}  // namespace front
