// A video file of pictures at a fixed frame rate with the sound beside
// them, 16-bit mono PCM. The build has one kind: with FFmpeg's libraries a
// Matroska file (.mkv) of lossless FFV1 pictures and PCM sound
// (mkv_video_writer.cpp); without them an animated PNG with a WAV file of
// the same name beside it (apng_video_writer.cpp).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "pc/video/picture.h"

namespace front {

struct VideoFormat {
  int width;
  int height;
  int fps;
  int sample_rate;
};

class VideoWriter {
 public:
  virtual ~VideoWriter() = default;
  // The next frame, of the format's size.
  virtual bool add_frame(const pc::Picture& picture) = 0;
  // The sound that follows the sound so far.
  virtual bool add_sound(const int16_t* samples, size_t count) = 0;
  // Whole files, or false with *error; the files are closed either way.
  virtual bool close(std::string* error) = 0;
};

// The ending of the video's file name in this build: ".mkv", or ".png"
// with the sound in the ".wav" of the same name.
const char* video_file_suffix();

// Creates the files, or none with *error saying why.
std::unique_ptr<VideoWriter> open_video_writer(const std::filesystem::path& path,
                                               const VideoFormat& format, std::string* error);

}  // namespace front
