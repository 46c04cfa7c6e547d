// The window's captures of the machine: its sound into a WAV file
// (sound_capture.h) and its picture with its sound into a video
// (video_capture.h), each started and ended by a key. Their files are
// claimed by a function the front end gives, the one its screenshots are
// named by, so they land where the screenshots do: kel_em-sound-NNNN.wav,
// kel_em-video-NNNN.mkv. Both follow machine time: the speaker's events as
// they come, the picture at each frame event; at the end of the run they
// end at the last time they were told.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "front/capture/sound_capture.h"
#include "front/capture/video_capture.h"
#include "pc/devices/speaker.h"
#include "pc/video/picture.h"

namespace front {

class Captures {
 public:
  // The path of the next free file of the numbered series kel_em-<kind>NNNN
  // <suffix>, created empty; empty with *error saying why when there is none.
  using Claim = std::function<std::string(const char* kind, const char* suffix, std::string*)>;

  explicit Captures(Claim claim) : claim_(std::move(claim)) {}
  ~Captures() = default;
  Captures(const Captures&) = delete;
  Captures& operator=(const Captures&) = delete;

  void sound(const pc::SoundEvent& e);
  // Each frame event: machine time and the machine's picture.
  void frame(int64_t now_ns, const pc::Picture& picture);

  // Starts or ends a capture at `now_ns`, where the speaker sounds
  // `frequency_hz`; what the window confirms. What goes wrong goes to
  // `errors` as well.
  std::string toggle_sound(int64_t now_ns, uint32_t frequency_hz, std::ostream& errors);
  std::string toggle_video(int64_t now_ns, uint32_t frequency_hz, const pc::Picture& picture,
                           std::ostream& errors);
  bool capturing_sound() const { return sound_.capturing(); }
  bool capturing_video() const { return video_.capturing(); }
  // Ends both at the last machine time they were told of.
  void stop(std::ostream& errors);

 private:
  Claim claim_;
  SoundCapture sound_;
  VideoCapture video_;
  int64_t last_ns_ = 0;
};

}  // namespace front
