#include "front/capture/captures.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace front {

namespace {

std::string seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", s);
  return text;
}

std::string name_of(const std::filesystem::path& path) {
  return path.filename().string();
}

// A claimed file that could not be written goes back.
void forget(const std::string& path) {
  std::error_code ec;
  if (!path.empty()) std::filesystem::remove(path, ec);
}

// Ends `capture` (a SoundCapture or a VideoCapture) at `now_ns`; what the
// window says of it.
template <class Capture>
std::string end(const char* kind, Capture& capture, int64_t now_ns, std::ostream& errors) {
  const std::string name = name_of(capture.file());
  std::string error;
  if (!capture.stop(now_ns, &error)) {
    errors << "kel_em: the " << kind << " capture " << error << "\n";
    return std::string(kind) + " capture lost: " + name;
  }
  return std::string(kind) + " captured, " + seconds(capture.seconds()) + ": " + name;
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
  if (sound_.capturing()) return end("sound", sound_, now_ns, errors);
  std::string error;
  const std::string path = claim_("sound-", ".wav", &error);
  if (path.empty() || !sound_.start(path, now_ns, frequency_hz, &error)) {
    forget(path);
    errors << "kel_em: no sound capture: " << error << "\n";
    return "no sound capture";
  }
  return "capturing sound into " + name_of(path);
}

std::string Captures::toggle_video(int64_t now_ns, uint32_t frequency_hz,
                                   const pc::Picture& picture, std::ostream& errors) {
  last_ns_ = std::max(last_ns_, now_ns);
  if (video_.capturing()) return end("video", video_, now_ns, errors);
  std::string error;
  const std::string path = claim_("video-", video_file_suffix(), &error);
  if (path.empty() || !video_.start(path, now_ns, frequency_hz, picture, &error)) {
    forget(path);
    errors << "kel_em: no video capture: " << error << "\n";
    return "no video capture";
  }
  return "capturing video into " + name_of(path);
}

void Captures::stop(std::ostream& errors) {
  if (sound_.capturing()) end("sound", sound_, last_ns_, errors);
  if (video_.capturing()) end("video", video_, last_ns_, errors);
}

}  // namespace front
