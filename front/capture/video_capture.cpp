/*
 * Turns pictures and speaker events stamped in machine time into a video of constant frame rate.
 * event() renders the sound up to each frequency change into a buffer, which advance() hands to
 * the writer before adding the frames whose time has come. The writer marks a capture in progress:
 * start() makes it, and stop() drops it after a last advance(). A failed write is remembered, so
 * nothing more is added and stop() returns false.
 */
#include "front/capture/video_capture.h"

#include "front/i18n/tr.h"

namespace front {

namespace {

// `in` at `width` x `height` into `out`, each pixel the nearest of `in`.
void fit(const pc::Picture& in, int width, int height, pc::Picture* out) {
  if (in.width == width && in.height == height) {
    *out = in;
    return;
  }
  out->resize(width, height);
  for (int y = 0; y < height; ++y) {
    // Rounds down, so the index stays below in.height: for 200 rows onto 400, row 399 takes 399 *
    // 200 / 400 = 199.
    const int sy = int(int64_t(y) * in.height / height);
    for (int x = 0; x < width; ++x) out->at(x, y) = in.at(int(int64_t(x) * in.width / width), sy);
  }
}

}  // namespace

bool VideoCapture::start(const std::filesystem::path& path, int64_t now_ns, uint32_t frequency_hz,
                         const pc::Picture& picture, std::string* error) {
  if (picture.width <= 0 || picture.height <= 0) {
    *error = tr("there is no picture yet");
    return false;
  }
  writer_ = open_video_writer(
      path, VideoFormat{picture.width, picture.height, kFps, SoundRenderer::kRate}, error);
  if (!writer_) return false;
  path_ = path;
  renderer_.emplace(now_ns, frequency_hz);
  start_ns_ = now_ns;
  frames_ = 0;
  failed_ = false;
  last_ = picture;
  // The first frame is the picture of the moment the capture starts.
  advance(now_ns, picture);
  return true;
}

int64_t VideoCapture::frame_time(int64_t frame) const {
  // Counted from the start each time, so rounding does not add up: frame 1 is 16,666,666 ns in,
  // frame 60 exactly one second.
  return start_ns_ + frame * 1'000'000'000 / kFps;
}

void VideoCapture::event(const pc::SoundEvent& e) {
  if (renderer_) renderer_->event(e, &samples_);
}

void VideoCapture::advance(int64_t now_ns, const pc::Picture& picture) {
  if (!writer_) return;
  if (picture.width > 0 && picture.height > 0) fit(picture, last_.width, last_.height, &last_);
  renderer_->render_until(now_ns, &samples_);
  if (!failed_ && !writer_->add_sound(samples_.data(), samples_.size())) failed_ = true;
  samples_.clear();
  // Catches up after a gap by repeating last_: 50 ms after the start, frames 1, 2 and 3 are due.
  // Frames count even after a failure, or the loop would not end.
  for (; frame_time(frames_) <= now_ns; ++frames_) {
    if (!failed_ && !writer_->add_frame(last_)) failed_ = true;
  }
}

bool VideoCapture::stop(int64_t now_ns, std::string* error) {
  if (!writer_) return true;
  // A copy, so that the picture advance() reads is not the last_ it writes.
  const pc::Picture last = last_;
  advance(now_ns, last);
  const bool whole = writer_->close(error) && !failed_;
  if (failed_) *error = tr("%s: cannot be written", path_);
  writer_.reset();
  renderer_.reset();
  return whole;
}

}  // namespace front
