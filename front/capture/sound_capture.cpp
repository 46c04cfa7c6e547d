/*
 * Feeds speaker events to a renderer and moves the samples it yields into a WAV file; the renderer
 * exists just between start() and stop(), and outside that span events and advances do nothing.
 */
#include "front/capture/sound_capture.h"

namespace front {

bool SoundCapture::start(const std::filesystem::path& path, int64_t now_ns, uint32_t frequency_hz,
                         std::string* error) {
  if (!wav_.open(path, SoundRenderer::kRate, error)) return false;
  path_ = path;
  renderer_.emplace(now_ns, frequency_hz);
  return true;
}

void SoundCapture::event(const pc::SoundEvent& e) {
  if (!renderer_) return;
  renderer_->event(e, &samples_);
}

void SoundCapture::write() {
  wav_.write(samples_.data(), samples_.size());
  samples_.clear();
}

void SoundCapture::advance(int64_t now_ns) {
  if (!renderer_) return;
  renderer_->render_until(now_ns, &samples_);
  write();
}

bool SoundCapture::stop(int64_t now_ns, std::string* error) {
  if (!renderer_) return true;
  // Must come before the reset: without a renderer advance() returns at once and the tail would be
  // lost.
  advance(now_ns);
  renderer_.reset();
  return wav_.close(error);
}

}  // namespace front
