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

std::string Captures::end_sound(int64_t now_ns, std::ostream& errors) {
  const std::string name = name_of(sound_.file());
  std::string error;
  if (!sound_.stop(now_ns, &error)) {
    errors << "kel_em: the sound capture " << error << "\n";
    return "sound capture lost: " + name;
  }
  return "sound captured, " + seconds(sound_.seconds()) + ": " + name;
}

std::string Captures::end_video(int64_t now_ns, std::ostream& errors) {
  const std::string name = name_of(video_.file());
  std::string error;
  if (!video_.stop(now_ns, &error)) {
    errors << "kel_em: the video capture " << error << "\n";
    return "video capture lost: " + name;
  }
  return "video captured, " + seconds(video_.seconds()) + ": " + name;
}

std::string Captures::toggle_sound(int64_t now_ns, uint32_t frequency_hz, std::ostream& errors) {
  last_ns_ = std::max(last_ns_, now_ns);
  if (sound_.capturing()) return end_sound(now_ns, errors);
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
  if (video_.capturing()) return end_video(now_ns, errors);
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
  if (sound_.capturing()) end_sound(last_ns_, errors);
  if (video_.capturing()) end_video(last_ns_, errors);
}

}  // namespace front
