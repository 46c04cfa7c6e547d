#include "front/capture/sound_renderer.h"

namespace front {

void SoundRenderer::event(const pc::SoundEvent& e, std::vector<int16_t>* out) {
  render_until(e.t_ns, out);
  hz_ = e.frequency_hz;
}

void SoundRenderer::render_until(int64_t t_ns, std::vector<int16_t>* out) {
  // Sample n stands at start + n / rate: those before t_ns are due, so that
  // a stretch of sound from a to b is (b - a) * rate samples long. (Hours
  // of nanoseconds times 44100 stay far inside 64 bits.)
  if (t_ns <= start_ns_) return;
  constexpr int64_t kSecond = 1'000'000'000;
  const int64_t due = ((t_ns - start_ns_) * kRate + kSecond - 1) / kSecond;
  if (due <= samples_) return;
  const size_t at = out->size();
  out->resize(at + size_t(due - samples_));
  wave_.fill(out->data() + at, int(due - samples_), hz_);
  samples_ = due;
}

}  // namespace front
