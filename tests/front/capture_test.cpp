// The window's captures without the window: the sound rendered from timed
// speaker events into a WAV file, the picture and the sound into this
// build's video, each read back.
#include <gtest/gtest.h>

#include <cmath>

#include "front/capture/captures.h"
#include "front/capture/sound_capture.h"
#include "front/capture/video_capture.h"
#include "front/sound/square_wave.h"
#include "tests/support/apng_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/video_file.h"
#include "tests/support/wav_file.h"

namespace {

namespace fs = std::filesystem;
using test_support::crossing_hz;
using test_support::read_wav;

constexpr int64_t kMs = 1'000'000;
constexpr int kRate = front::SoundRenderer::kRate;

struct Tune {
  const char* name;
  int64_t start_ms;  // the capture's start; the speaker sounds start_hz then
  uint32_t start_hz;
  std::vector<pc::SoundEvent> events;  // t_ns in machine time
  int64_t stop_ms;
  // Stretches [from, to) ms after the start and the frequency heard.
  struct Stretch {
    int64_t from_ms, to_ms;
    uint32_t hz;
  };
  std::vector<Stretch> heard;
};

std::vector<Tune> tunes() {
  return {
      {"a_440_for_500ms_then_silence",
       0,
       0,
       {{0, 440}, {500 * kMs, 0}},
       1000,
       {{0, 500, 440}, {500, 1000, 0}}},
      {"started_in_a_held_note", 100, 1000, {{400 * kMs, 0}}, 700, {{0, 300, 1000}, {300, 600, 0}}},
      {"three_notes_of_a_tune",
       1000,
       0,
       {{1100 * kMs, 262}, {1350 * kMs, 330}, {1600 * kMs, 392}, {1850 * kMs, 0}},
       2000,
       {{0, 100, 0}, {100, 350, 262}, {350, 600, 330}, {600, 850, 392}, {850, 1000, 0}}},
  };
}

class Capture : public ::testing::Test {
 protected:
  test_support::TempDir dir_{"kel_capture_test"};
};

// Plays `t` into a sound capture, told of the time every `step_ms` (0:
// only at the events and the end).
test_support::WavFile capture_sound(const Tune& t, const fs::path& file, int64_t step_ms) {
  front::SoundCapture c;
  std::string error;
  EXPECT_TRUE(c.start(file, t.start_ms * kMs, t.start_hz, &error)) << error;
  int64_t now = t.start_ms * kMs;
  for (const pc::SoundEvent& e : t.events) {
    for (; step_ms > 0 && now + step_ms * kMs <= e.t_ns; now += step_ms * kMs) c.advance(now);
    c.event(e);
  }
  for (; step_ms > 0 && now + step_ms * kMs <= t.stop_ms * kMs; now += step_ms * kMs)
    c.advance(now);
  EXPECT_TRUE(c.stop(t.stop_ms * kMs, &error)) << error;
  return read_wav(file);
}

TEST_F(Capture, TheSoundHasTheTunesFrequenciesAndLength) {
  for (const Tune& t : tunes()) {
    SCOPED_TRACE(t.name);
    const test_support::WavFile w = capture_sound(t, dir_.path() / "s.wav", 16);
    ASSERT_TRUE(w.read);
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.rate, uint32_t(kRate));
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.byte_rate, uint32_t(kRate * 2));
    EXPECT_EQ(w.block_align, 2);
    EXPECT_EQ(w.data_size, w.samples.size() * 2);
    EXPECT_EQ(w.riff_size + 8, w.file_size);
    // Exactly the time captured, to the sample.
    const double expected = double(t.stop_ms - t.start_ms) * kRate / 1000;
    EXPECT_NEAR(double(w.samples.size()), expected, 1.0);
    for (const Tune::Stretch& s : t.heard) {
      SCOPED_TRACE(std::to_string(s.from_ms) + " to " + std::to_string(s.to_ms) + " ms");
      // A sample's grace at the ends of the stretch, where the change is.
      const size_t from = size_t(s.from_ms * kRate / 1000) + 1;
      const size_t to = size_t(s.to_ms * kRate / 1000) - 1;
      ASSERT_LE(to, w.samples.size());
      int loud = 0;
      for (size_t i = from; i < to; ++i) {
        loud += w.samples[i] != 0;
        if (s.hz != 0) {
          ASSERT_EQ(std::abs(w.samples[i]), front::SquareWave::kAmplitude) << i;
        }
      }
      if (s.hz == 0) {
        EXPECT_EQ(loud, 0);
      } else {
        // Whole periods are counted: within a crossing of the stretch.
        const double tolerance = 1000.0 / double(s.to_ms - s.from_ms);
        EXPECT_NEAR(crossing_hz(w.samples, from, to, kRate), s.hz, tolerance);
      }
    }
  }
}

// Only the events' machine times decide the samples, not how often the
// front end tells the capture the time.
TEST_F(Capture, TheSameEventsGiveTheSameSoundHoweverOftenTheTimeIsTold) {
  for (const Tune& t : tunes()) {
    SCOPED_TRACE(t.name);
    const std::vector<int16_t> reference = capture_sound(t, dir_.path() / "a.wav", 0).samples;
    ASSERT_FALSE(reference.empty());
    for (const int64_t step : {1, 16, 33, 250}) {
      EXPECT_EQ(capture_sound(t, dir_.path() / "b.wav", step).samples, reference) << step << " ms";
    }
  }
}

pc::Picture picture(int w, int h, uint32_t colour) {
  pc::Picture p;
  p.resize(w, h);
  for (int x = 0; x < w; ++x) p.at(x, x % h) = colour;
  return p;
}

// One second at 60 frames a second: the frames at 0, 1/60, ... 1 s, their
// pictures, and the sound of the same second.
TEST_F(Capture, TheVideoHasAFrameEverySixtiethOfASecondAndTheSound) {
  const fs::path file = dir_.path() / (std::string("v") + front::video_file_suffix());
  front::VideoCapture c;
  std::string error;
  const int64_t start = 5000 * kMs;
  const pc::Picture first = picture(320, 200, 0xFF5555);
  ASSERT_TRUE(c.start(file, start, 0, first, &error)) << error;
  c.event({start, 440});
  // Frame events a little late now and then, as a busy machine makes them.
  int64_t now = start;
  for (int i = 1; now < start + 1000 * kMs; ++i) {
    now = std::min(start + 1000 * kMs, start + i * 1000 * kMs / 60 + (i % 7 == 0 ? 20 * kMs : 0));
    // A mode of another size halfway: scaled to the first.
    c.advance(now, i < 30 ? picture(320, 200, uint32_t(i)) : picture(640, 200, 0x00AA00));
    if (i == 30) c.event({now, 0});
  }
  ASSERT_TRUE(c.stop(start + 1000 * kMs, &error)) << error;
  EXPECT_EQ(c.frames(), 61);

#if KEL_EM_VIDEO_MKV
  ASSERT_EQ(file.extension(), ".mkv");
  const test_support::VideoFile v = test_support::read_video(file);
  ASSERT_TRUE(v.read);
  EXPECT_EQ(v.video_codec, "ffv1");
  EXPECT_EQ(v.width, 320);
  EXPECT_EQ(v.height, 200);
  EXPECT_EQ(v.frames, 61);
  EXPECT_DOUBLE_EQ(v.fps, 60);
  EXPECT_EQ(v.audio_codec, "pcm_s16le");
  EXPECT_EQ(v.sample_rate, kRate);
  EXPECT_EQ(v.channels, 1);
  EXPECT_EQ(v.samples, kRate);
  // The note sounds for about half the second.
  EXPECT_NEAR(double(v.loud) / kRate, 0.5, 0.05);
  // Lossless: the first frame is the picture.
  EXPECT_EQ(v.first_frame, first.pixels);
#else
  ASSERT_EQ(file.extension(), ".png");
  const test_support::ApngFile a = test_support::read_apng(file);
  ASSERT_TRUE(a.read);
  EXPECT_EQ(a.width, 320u);
  EXPECT_EQ(a.height, 200u);
  EXPECT_EQ(a.actl_frames, 61u);
  EXPECT_EQ(test_support::apng_pixels(a.frames.at(0)), first.pixels);
  fs::path wav = file;
  const test_support::WavFile w = read_wav(wav.replace_extension(".wav"));
  ASSERT_TRUE(w.read);
  EXPECT_EQ(w.samples.size(), size_t(kRate));
#endif
}

// The captures' files are the claim's: numbered as screenshots are, and
// given back when they cannot be written.
TEST_F(Capture, TheCapturesTakeTheirNamesFromTheClaimAndSayWhatTheyDid) {
  std::vector<std::string> asked;
  front::Captures captures([&](const char* kind, const char* suffix, std::string*) {
    asked.push_back(std::string(kind) + suffix);
    return (dir_.path() / ("kel_em-" + std::string(kind) + "0001" + suffix)).string();
  });
  std::ostringstream errors;
  const std::string sound = (dir_.path() / "kel_em-sound-0001.wav").string();
  EXPECT_EQ(captures.toggle_sound(0, 0, errors), "capturing sound into " + sound);
  EXPECT_TRUE(captures.capturing_sound());
  const pc::Picture p = picture(320, 200, 1);
  EXPECT_EQ(captures.toggle_video(0, 0, p, errors),
            "capturing video into " + (dir_.path() / "kel_em-video-0001").string() +
                front::video_file_suffix());
  captures.sound({100 * kMs, 440});
  captures.frame(1500 * kMs, p);
  EXPECT_EQ(captures.toggle_sound(2000 * kMs, 440, errors), "sound captured, 2.0 s: " + sound);
  EXPECT_FALSE(captures.capturing_sound());
  // The end of the run ends the video at the last time it was told of.
  captures.stop(errors);
  EXPECT_FALSE(captures.capturing_video());
  EXPECT_EQ(errors.str(), "");
  EXPECT_EQ(asked, (std::vector<std::string>{"sound-.wav",
                                             std::string("video-") + front::video_file_suffix()}));
  EXPECT_EQ(read_wav(dir_.path() / "kel_em-sound-0001.wav").samples.size(), size_t(2 * kRate));

  front::Captures nowhere([&](const char*, const char*, std::string*) {
    return (dir_.path() / "none" / "kel_em-sound-0001.wav").string();
  });
  EXPECT_EQ(nowhere.toggle_sound(0, 0, errors), "no sound capture");
  EXPECT_FALSE(nowhere.capturing_sound());
  EXPECT_NE(errors.str().find("kel_em: no sound capture: "), std::string::npos) << errors.str();
}

}  // namespace
