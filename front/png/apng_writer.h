// An animated PNG (APNG) written frame by frame: every frame the whole
// picture, RGB, shown for the same time. libpng writes no animation, so
// the chunks are put together here: IHDR and acTL, then each frame's fcTL
// with its picture in IDAT (the first, which a viewer without APNG shows)
// or fdAT (the others), then IEND. The frame count in acTL is known only at
// the end: close() puts it in.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "pc/video/picture.h"

namespace front {

class ApngWriter {
 public:
  ApngWriter() = default;
  ~ApngWriter();
  ApngWriter(const ApngWriter&) = delete;
  ApngWriter& operator=(const ApngWriter&) = delete;

  // Every frame `width` x `height` and shown for 1 / `fps` s.
  bool open(const std::filesystem::path& path, int width, int height, int fps, std::string* error);
  bool is_open() const { return file_ != nullptr; }
  // False when the picture is not of the file's size or cannot be written.
  bool add_frame(const pc::Picture& picture);
  uint32_t frames() const { return frames_; }
  // False with *error when the file is not whole; an animation of no frame
  // has none, and is no PNG.
  bool close(std::string* error);

 private:
  bool chunk(const char type[4], const std::vector<uint8_t>& data);

  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
  int width_ = 0;
  int height_ = 0;
  int fps_ = 0;
  uint32_t frames_ = 0;
  uint32_t sequence_ = 0;  // of the fcTL and fdAT chunks
  long actl_at_ = 0;       // the file offset of acTL's chunk
  bool failed_ = false;
};

}  // namespace front
