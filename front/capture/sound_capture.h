// The machine's sound into a WAV file, 44.1 kHz mono 16-bit, rendered from
// the speaker's events in machine time (sound_renderer.h): what a run
// played, not what the audio device made of it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "front/capture/sound_renderer.h"
#include "front/capture/wav_writer.h"
#include "pc/devices/speaker.h"

namespace front {

class SoundCapture {
 public:
  // From machine time `now_ns`, where the speaker sounds `frequency_hz`.
  bool start(const std::filesystem::path& path, int64_t now_ns, uint32_t frequency_hz,
             std::string* error);
  bool capturing() const { return renderer_.has_value(); }
  const std::filesystem::path& file() const { return path_; }
  void event(const pc::SoundEvent& e);
  // The sound up to `now_ns` into the file.
  void advance(int64_t now_ns);
  // The sound up to `now_ns`, and the file closed; false with *error when it
  // is not whole.
  bool stop(int64_t now_ns, std::string* error);
  // The length of the sound so far.
  double seconds() const { return double(wav_.samples()) / SoundRenderer::kRate; }

 private:
  void write();

  std::filesystem::path path_;
  WavWriter wav_;
  std::optional<SoundRenderer> renderer_;
  std::vector<int16_t> samples_;
};

}  // namespace front
