// The machine's picture and sound into a video file (video_writer.h): a
// frame every 1/60 s of machine time, the picture of that moment, so a
// frame the window skipped while the machine was busy repeats the one
// before; the sound rendered from the speaker's events as the sound
// capture's is. Every frame has the size of the first: a picture of
// another mode is scaled to it, pixel by nearest pixel.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "front/capture/sound_renderer.h"
#include "front/capture/video_writer.h"
#include "pc/devices/speaker.h"
#include "pc/video/picture.h"

namespace front {

class VideoCapture {
 public:
  static constexpr int kFps = 60;

  // From machine time `now_ns`, where the speaker sounds `frequency_hz` and
  // the machine shows `picture` (not empty).
  bool start(const std::filesystem::path& path, int64_t now_ns, uint32_t frequency_hz,
             const pc::Picture& picture, std::string* error);
  bool capturing() const { return writer_ != nullptr; }
  const std::filesystem::path& file() const { return path_; }
  void event(const pc::SoundEvent& e);
  // The frames due by `now_ns`, of `picture`, and the sound up to then.
  void advance(int64_t now_ns, const pc::Picture& picture);
  // Up to `now_ns` with the last picture, and the file closed; false with
  // *error when it is not whole.
  bool stop(int64_t now_ns, std::string* error);
  int64_t frames() const { return frames_; }
  double seconds() const { return double(frames_) / kFps; }

 private:
  int64_t frame_time(int64_t frame) const;

  std::filesystem::path path_;
  std::unique_ptr<VideoWriter> writer_;
  std::optional<SoundRenderer> renderer_;
  std::vector<int16_t> samples_;
  int64_t start_ns_ = 0;
  int64_t frames_ = 0;
  pc::Picture last_;  // of the video's size
  bool failed_ = false;
};

}  // namespace front
