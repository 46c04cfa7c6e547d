#include "front/sound/square_wave.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using front::SquareWave;

// The lengths of the runs of equal samples.
std::vector<int> runs(const std::vector<int16_t>& s) {
  std::vector<int> r;
  for (size_t i = 0; i < s.size();) {
    size_t j = i;
    while (j < s.size() && s[j] == s[i]) ++j;
    r.push_back(int(j - i));
    i = j;
  }
  return r;
}

TEST(SquareWave, HalfPeriodsHighAndLowAtTheFrequency) {
  const struct {
    uint32_t hz;
    int half_period;  // samples at 48 kHz
  } cases[] = {{1000, 24}, {4000, 6}, {250, 96}};
  for (const auto& c : cases) {
    SquareWave wave(48000);
    std::vector<int16_t> s(size_t(c.half_period) * 8);
    wave.fill(s.data(), int(s.size()), c.hz);
    EXPECT_EQ(s[0], SquareWave::kAmplitude) << c.hz;
    EXPECT_EQ(s[size_t(c.half_period)], -SquareWave::kAmplitude) << c.hz;
    for (int r : runs(s)) EXPECT_EQ(r, c.half_period) << c.hz;
  }
}

TEST(SquareWave, KeepsItsPhaseAcrossBuffers) {
  // 1000 Hz: a 48-sample period, cut into buffers of 10 that split it.
  SquareWave whole(48000);
  SquareWave pieces(48000);
  std::vector<int16_t> a(480);
  std::vector<int16_t> b(480);
  whole.fill(a.data(), 480, 1000);
  for (int i = 0; i < 480; i += 10) pieces.fill(b.data() + i, 10, 1000);
  EXPECT_EQ(a, b);
}

TEST(SquareWave, SilentAtZeroAndAboveHearing) {
  for (uint32_t hz : {0u, SquareWave::kHighestAudible + 1, 1193182u}) {
    SquareWave wave(48000);
    std::vector<int16_t> s(100, 1);
    wave.fill(s.data(), 100, hz);
    EXPECT_EQ(s, std::vector<int16_t>(100, 0)) << hz;
  }
}

// The volume scales the wave, the mute (0) silences it, and the phase goes
// on as at full volume, so that a change is heard without a click.
TEST(SquareWave, TheVolumeScalesTheWaveAndKeepsItsPhase) {
  for (const int volume : {100, 50, 10, 0}) {
    SquareWave full(48000), scaled(48000);
    std::vector<int16_t> a(480), b(480);
    full.fill(a.data(), int(a.size()), 1000);
    scaled.fill(b.data(), int(b.size()), 1000, volume);
    for (size_t i = 0; i < a.size(); ++i) {
      ASSERT_EQ(b[i], a[i] * volume / 100) << "volume " << volume << ", sample " << i;
    }
  }
}

}  // namespace
