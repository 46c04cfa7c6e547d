// The video without FFmpeg's libraries: the pictures as an animated PNG, the
// sound in a WAV file beside it.
#include "front/capture/video_writer.h"
#include "front/capture/wav_writer.h"
#include "front/png/apng_writer.h"

namespace front {

namespace {

// Pictures and sound go to two independent writers, so the add calls need no order between them;
// open() must come first and close() last, to finish both files.
class ApngVideoWriter final : public VideoWriter {
 public:
  // The sound file takes the picture's path with its suffix replaced: clip.png gives clip.wav. The
  // && leaves the WAV unopened when the pictures cannot be opened.
  bool open(const std::filesystem::path& path, const VideoFormat& f, std::string* error) {
    std::filesystem::path wav = path;
    wav.replace_extension(".wav");
    return pictures_.open(path, f.width, f.height, f.fps, error) &&
           sound_.open(wav, f.sample_rate, error);
  }
  bool add_frame(const pc::Picture& picture) override { return pictures_.add_frame(picture); }
  bool add_sound(const int16_t* samples, size_t count) override {
    return sound_.write(samples, count);
  }
  bool close(std::string* error) override {
    std::string sound_error;
    const bool sound = sound_.close(&sound_error);
    // Both writers are closed before either result is tested, so one failure does not keep the
    // other file from being finished. A picture error takes precedence in *error.
    const bool pictures = pictures_.close(error);
    if (pictures && !sound) *error = sound_error;
    return pictures && sound;
  }

 private:
  ApngWriter pictures_;
  WavWriter sound_;
};

}  // namespace

const char* video_file_suffix() {
  return ".png";
}

std::unique_ptr<VideoWriter> open_video_writer(const std::filesystem::path& path,
                                               const VideoFormat& format, std::string* error) {
  auto writer = std::make_unique<ApngVideoWriter>();
  if (!writer->open(path, format, error)) return nullptr;
  return writer;
}

}  // namespace front
