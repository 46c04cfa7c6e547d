// The speaker as a program drives it: PIT channel 2 on ports 42h and 43h, the
// gate and data bits of port 61h, and the sound events they make.
#include "pc/devices/speaker.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/machine.h"

namespace {

using pc::SoundEvent;
using pc::Speaker;

constexpr uint8_t kChannel2SquareWave = 0xB6;  // channel 2, low then high byte, mode 3

class SpeakerTest : public ::testing::Test {
 protected:
  SpeakerTest() { speaker.install(); }

  void program(uint16_t divisor) {
    m.io().write8(0x42, uint8_t(divisor));
    m.io().write8(0x42, uint8_t(divisor >> 8));
  }
  void at(int64_t t_ns) { m.clock().wait_until(t_ns); }

  pc::Machine m;
  Speaker speaker{m};
};

TEST(SpeakerEvents, ToneChangeAndSilenceAreTimedEvents) {
  struct Case {
    uint16_t first, second;
    uint32_t first_hz, second_hz;
  };
  const Case cases[] = {
      {1193, 2711, 1000, 440},
      {0, 1, 18, 1193182},  // 0 counts 65536
      {5424, 596, 219, 2001},
  };
  constexpr int64_t t1 = 1'000'000, t2 = 251'000'000, t3 = 601'000'000;
  for (const Case& c : cases) {
    pc::Machine fresh;
    Speaker s(fresh);
    s.install();
    fresh.io().write8(0x43, kChannel2SquareWave);
    fresh.io().write8(0x42, uint8_t(c.first));
    fresh.io().write8(0x42, uint8_t(c.first >> 8));
    fresh.clock().wait_until(t1);
    fresh.io().write8(0x61, uint8_t(fresh.io().read8(0x61) | 3));
    fresh.clock().wait_until(t2);
    fresh.io().write8(0x42, uint8_t(c.second));
    fresh.io().write8(0x42, uint8_t(c.second >> 8));
    fresh.clock().wait_until(t3);
    fresh.io().write8(0x61, uint8_t(fresh.io().read8(0x61) & ~3));
    const std::vector<SoundEvent> expected = {{t1, c.first_hz}, {t2, c.second_hz}, {t3, 0}};
    EXPECT_EQ(s.events(), expected) << c.first << " then " << c.second;
    EXPECT_EQ(s.frequency(), 0u);
  }
}

TEST_F(SpeakerTest, SoundsOnlyWithGateAndDataBothOn) {
  struct Case {
    uint8_t port61;
    bool sounds;
  };
  const Case cases[] = {
      {0x00, false}, {0x01, false}, {0x02, false}, {0x03, true},
      {0xFC, false}, {0xFD, false}, {0xFE, false}, {0xFF, true},
  };
  m.io().write8(0x43, kChannel2SquareWave);
  program(1193);
  for (const Case& c : cases) {
    m.io().write8(0x61, c.port61);
    EXPECT_EQ(speaker.frequency(), c.sounds ? 1000u : 0u) << int{c.port61};
  }
}

TEST_F(SpeakerTest, EventsComeOnlyWhenTheHeardFrequencyChanges) {
  std::vector<SoundEvent> heard;
  speaker.set_listener([&](const SoundEvent& e) { heard.push_back(e); });
  m.io().write8(0x43, kChannel2SquareWave);
  program(0);
  m.io().write8(0x61, 3);
  at(100);
  program(65535);             // 18 Hz again
  m.io().write8(0x61, 0x83);  // other bits only
  at(200);
  program(1193);
  at(300);
  m.io().write8(0x61, 0x01);  // data off
  m.io().write8(0x61, 0x00);
  const std::vector<SoundEvent> expected = {{0, 18}, {200, 1000}, {300, 0}};
  EXPECT_EQ(speaker.events(), expected);
  EXPECT_EQ(heard, expected);
}

TEST_F(SpeakerTest, ANewCountTakesEffectWhenComplete) {
  m.io().write8(0x43, kChannel2SquareWave);
  program(1193);
  m.io().write8(0x61, 3);
  m.io().write8(0x42, 0x97);  // low byte of 2711: the old count goes on
  EXPECT_EQ(speaker.frequency(), 1000u);
  m.io().write8(0x42, 0x0A);
  EXPECT_EQ(speaker.frequency(), 440u);
  // A control word stops the output until its count is written.
  m.io().write8(0x43, kChannel2SquareWave);
  EXPECT_EQ(speaker.frequency(), 0u);
  m.io().write8(0x42, 0xA9);
  EXPECT_EQ(speaker.frequency(), 0u);
  m.io().write8(0x42, 0x04);
  EXPECT_EQ(speaker.frequency(), 1000u);
}

TEST(SpeakerEvents, ControlWordsChooseAccessAndMode) {
  struct Case {
    uint8_t control;
    std::vector<uint8_t> count_bytes;
    uint32_t hz;
  };
  const Case cases[] = {
      {0x96, {100}, 11931},        // low byte only
      {0xA6, {0x10}, 291},         // high byte only: 1000h
      {0xB4, {0xA9, 0x04}, 1000},  // mode 2, rate generator
      {0xBE, {0xA9, 0x04}, 1000},  // mode 7 is mode 3
      {0xB7, {0x00, 0x10}, 1193},  // BCD: 1000 decimal
      {0xB7, {0x00, 0x00}, 119},   // BCD 0 counts 10000
      {0xB0, {0xA9, 0x04}, 0},     // mode 0 makes no tone
      {0xB2, {0xA9, 0x04}, 0},     // mode 1 neither
  };
  for (const Case& c : cases) {
    pc::Machine fresh;
    Speaker s(fresh);
    s.install();
    fresh.io().write8(0x61, 3);
    fresh.io().write8(0x43, c.control);
    for (uint8_t b : c.count_bytes) fresh.io().write8(0x42, b);
    EXPECT_EQ(s.frequency(), c.hz) << int{c.control};
  }
}

TEST_F(SpeakerTest, OtherChannelsLeaveChannel2Alone) {
  m.io().write8(0x43, kChannel2SquareWave);
  program(1193);
  m.io().write8(0x61, 3);
  const size_t lines = m.log().lines().size();
  m.io().write8(0x43, 0x36);  // channel 0, as the BIOS programs it
  m.io().write8(0x43, 0x36);
  m.io().write8(0x43, 0x54);  // channel 1
  EXPECT_EQ(speaker.frequency(), 1000u);
  EXPECT_EQ(m.log().lines().size(), lines + 2);
}

TEST_F(SpeakerTest, Port61KeepsItsBitsAndTimer2OutputToggles) {
  m.io().write8(0x43, kChannel2SquareWave);
  program(1193);
  m.io().write8(0x61, 0xCC);  // gate off: the output stays high
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m.io().read8(0x61), 0xEC);
  m.io().write8(0x61, 0xED);  // bit 5 written is not what reads back
  const uint8_t first = m.io().read8(0x61);
  const uint8_t second = m.io().read8(0x61);
  EXPECT_EQ(first & ~0x20, 0xCD);
  EXPECT_EQ(second & ~0x20, 0xCD);
  EXPECT_NE(first & 0x20, second & 0x20);
}

TEST_F(SpeakerTest, CounterReadsGiveTheCountLowThenHigh) {
  m.io().write8(0x43, kChannel2SquareWave);
  program(0x1234);
  m.io().write8(0x43, 0x80);  // latch channel 2
  program(0x5678);            // a new count does not change the latched one
  EXPECT_EQ(m.io().read8(0x42), 0x34);
  EXPECT_EQ(m.io().read8(0x42), 0x12);
  EXPECT_EQ(m.io().read8(0x42), 0x78);
  EXPECT_EQ(m.io().read8(0x42), 0x56);
}

}  // namespace
