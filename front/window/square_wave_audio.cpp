#include "front/window/square_wave_audio.h"

namespace front {

namespace {

constexpr int kRate = 48000;
// 512 samples at 48 kHz: 10.7 ms a buffer, well inside the 50 ms the ear
// takes as immediate.
constexpr int kBufferSamples = 512;

}  // namespace

SquareWaveAudio::SquareWaveAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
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
  if (device_ == 0) return;
  SDL_PauseAudioDevice(device_, 0);
}

SquareWaveAudio::~SquareWaveAudio() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SquareWaveAudio::callback(void* self, Uint8* stream, int length) {
  auto* audio = static_cast<SquareWaveAudio*>(self);
  audio->wave_->fill(reinterpret_cast<int16_t*>(stream), length / static_cast<int>(sizeof(int16_t)),
                     audio->frequency_hz_.load());
}

}  // namespace front
