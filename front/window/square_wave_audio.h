// The PC speaker through SDL audio: a square wave at the frequency of the
// last speaker event, silence at 0 Hz. The audio callback reads the frequency
// as it is now, so a change is heard within one buffer (about 11 ms).
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "front/sound/square_wave.h"

namespace front {

class SquareWaveAudio {
 public:
  // Opens the default output device; without one, sound is left out and
  // error() says why.
  SquareWaveAudio();
  ~SquareWaveAudio();
  SquareWaveAudio(const SquareWaveAudio&) = delete;
  SquareWaveAudio& operator=(const SquareWaveAudio&) = delete;

  bool ok() const { return device_ != 0; }
  const std::string& error() const { return error_; }

  void set_frequency(uint32_t hz) { frequency_hz_.store(hz); }
  // 0 (silent) to 100 (the wave's full amplitude).
  void set_volume(int percent) { volume_.store(percent); }

 private:
  static void callback(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID device_ = 0;
  std::string error_;
  std::atomic<uint32_t> frequency_hz_{0};
  std::atomic<int> volume_{100};
  std::unique_ptr<SquareWave> wave_;  // touched by the audio thread only
};

}  // namespace front
