#include "front/capture/captures.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "front/i18n/tr.h"

namespace front {

namespace {

std::string seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", s);
  return text;
}

// A claimed file that could not be written goes back.
void forget(const std::string& path) {
  std::error_code ec;
  if (!path.empty()) std::filesystem::remove(path, ec);
}

// What the window says of a capture, sound or video.
struct Texts {
  const char* lost;       // on standard error: why, then the file
  const char* lost_said;  // over the picture: the file
  const char* captured;   // the length in seconds, then the file
};
const Texts kSoundTexts{tr_noop("the sound capture %s"), tr_noop("sound capture lost: %s"),
                        tr_noop("sound captured, %s s: %s")};
const Texts kVideoTexts{tr_noop("the video capture %s"), tr_noop("video capture lost: %s"),
                        tr_noop("video captured, %s s: %s")};

// Ends `capture` (a SoundCapture or a VideoCapture) at `now_ns`; what the
// window says of it.
template <class Capture>
std::string end(const Texts& texts, Capture& capture, int64_t now_ns, std::ostream& errors) {
  const std::string path = capture.file().string();
  std::string error;
  if (!capture.stop(now_ns, &error)) {
    errors << "kel_em: " << tr(texts.lost, error) << "\n";
    return tr(texts.lost_said, path);
  }
  return tr(texts.captured, seconds(capture.seconds()), path);
}

}  // namespace

void Captures::sound(const pc::SoundEvent& e) {
  last_ns_ = std::max(last_ns_, e.t_ns);
  sound_.event(e);
  video_.event(e);
}

void Captures::frame(int64_t now_ns, const pc::Picture& picture) {
  last_ns_ = std::max(last_ns_, now_ns);
  sound_.advance(now_ns);
  video_.advance(now_ns, picture);
}

std::string Captures::toggle_sound(int64_t now_ns, uint32_t frequency_hz, std::ostream& errors) {
  last_ns_ = std::max(last_ns_, now_ns);
  if (sound_.capturing()) return end(kSoundTexts, sound_, now_ns, errors);
  std::string error;
  const std::string path = claim_("sound-", ".wav", &error);
  if (path.empty() || !sound_.start(path, now_ns, frequency_hz, &error)) {
    forget(path);
    errors << "kel_em: " << tr("no sound capture: %s", error) << "\n";
    return tr("no sound capture");
  }
  return tr("capturing sound into %s", path);
}

std::string Captures::toggle_video(int64_t now_ns, uint32_t frequency_hz,
                                   const pc::Picture& picture, std::ostream& errors) {
  last_ns_ = std::max(last_ns_, now_ns);
  if (video_.capturing()) return end(kVideoTexts, video_, now_ns, errors);
  std::string error;
  const std::string path = claim_("video-", video_file_suffix(), &error);
  if (path.empty() || !video_.start(path, now_ns, frequency_hz, picture, &error)) {
    forget(path);
    errors << "kel_em: " << tr("no video capture: %s", error) << "\n";
    return tr("no video capture");
  }
  return tr("capturing video into %s", path);
}

void Captures::stop(std::ostream& errors) {
  if (sound_.capturing()) end(kSoundTexts, sound_, last_ns_, errors);
  if (video_.capturing()) end(kVideoTexts, video_, last_ns_, errors);
}

}  // namespace front
