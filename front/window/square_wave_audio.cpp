#include "front/window/square_wave_audio.h"

#include <fcntl.h>
#include <unistd.h>

namespace front {

namespace {

constexpr int kRate = 48000;
// 512 samples at 48 kHz: 10.7 ms a buffer, well inside the 50 ms the ear
// takes as immediate.
constexpr int kBufferSamples = 512;

// The audio libraries under SDL (ALSA above all) write their own lines to
// standard error when there is no device, several for one failure; kel_em
// says it once in its own words instead.
class StandardErrorSilenced {
 public:
  StandardErrorSilenced() {
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~StandardErrorSilenced() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  StandardErrorSilenced(const StandardErrorSilenced&) = delete;
  StandardErrorSilenced& operator=(const StandardErrorSilenced&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

SquareWaveAudio::SquareWaveAudio() {
  const StandardErrorSilenced silenced;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error_ = SDL_GetError();
    return;
  }
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kBufferSamples;
  want.callback = &SquareWaveAudio::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The wave is there before the device can call for samples.
  wave_ = std::make_unique<SquareWave>(kRate);
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    error_ = SDL_GetError();
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

SquareWaveAudio::~SquareWaveAudio() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SquareWaveAudio::callback(void* self, Uint8* stream, int length) {
  auto* audio = static_cast<SquareWaveAudio*>(self);
  auto* samples = reinterpret_cast<int16_t*>(stream);
  const int count = length / static_cast<int>(sizeof(int16_t));
  audio->wave_->fill(samples, count, audio->frequency_hz_.load(), audio->volume_.load());
}

}  // namespace front
