#include "front/png/apng_writer.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>

#include "front/i18n/tr.h"

namespace front {

namespace {

void put32(std::vector<uint8_t>& v, uint32_t x) {
  for (const int shift : {24, 16, 8, 0}) v.push_back(uint8_t(x >> shift));
}

void put16(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(uint8_t(x >> 8));
  v.push_back(uint8_t(x));
}

// acTL: the frame count, and 0 plays (for ever).
std::vector<uint8_t> actl(uint32_t frames) {
  std::vector<uint8_t> d;
  put32(d, frames);
  put32(d, 0);
  return d;
}

}  // namespace

ApngWriter::~ApngWriter() {
  std::string ignored;
  close(&ignored);
}

bool ApngWriter::chunk(const char type[4], const std::vector<uint8_t>& data) {
  std::vector<uint8_t> c;
  put32(c, uint32_t(data.size()));
  c.insert(c.end(), type, type + 4);
  c.insert(c.end(), data.begin(), data.end());
  // The CRC covers the type and the data, not the length.
  const uLong crc = crc32(crc32(0, nullptr, 0), c.data() + 4, uInt(c.size() - 4));
  put32(c, uint32_t(crc));
  if (std::fwrite(c.data(), 1, c.size(), file_) != c.size()) failed_ = true;
  return !failed_;
}

bool ApngWriter::open(const std::filesystem::path& path, int width, int height, int fps,
                      std::string* error) {
  close(error);
  if (width <= 0 || height <= 0 || fps <= 0) {
    *error = tr("an animation needs a size and a frame rate");
    return false;
  }
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) {
    *error = tr("%s: %s", path, std::strerror(errno));
    return false;
  }
  path_ = path;
  width_ = width;
  height_ = height;
  fps_ = fps;
  frames_ = sequence_ = 0;
  failed_ = false;
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  failed_ = std::fwrite(kSignature, 1, sizeof kSignature, file_) != sizeof kSignature;
  std::vector<uint8_t> ihdr;
  put32(ihdr, uint32_t(width));
  put32(ihdr, uint32_t(height));
  // 8 bits a channel, RGB (colour type 2), deflate, adaptive filters, no
  // interlace.
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
  chunk("IHDR", ihdr);
  actl_at_ = std::ftell(file_);
  chunk("acTL", actl(0));
  if (failed_) *error = tr("%s: cannot be written", path);
  return !failed_;
}

bool ApngWriter::add_frame(const pc::Picture& picture) {
  if (file_ == nullptr || failed_ || picture.width != width_ || picture.height != height_) {
    return false;
  }
  // fcTL: the whole canvas from its corner, for 1 / fps s; the frame
  // replaces what was there (dispose 0, blend 0: source).
  std::vector<uint8_t> fctl;
  put32(fctl, sequence_++);
  put32(fctl, uint32_t(width_));
  put32(fctl, uint32_t(height_));
  put32(fctl, 0);
  put32(fctl, 0);
  put16(fctl, 1);
  put16(fctl, uint32_t(fps_));
  fctl.insert(fctl.end(), {0, 0});
  chunk("fcTL", fctl);

  // Each row behind its filter byte: 0, none; the pictures of a PC display
  // are flat colours that deflate packs well as they are.
  const size_t row = size_t(width_) * 3 + 1;
  std::vector<uint8_t> raw(row * size_t(height_));
  for (int y = 0; y < height_; ++y) {
    uint8_t* out = &raw[size_t(y) * row];
    *out++ = 0;
    for (int x = 0; x < width_; ++x) {
      const uint32_t p = picture.at(x, y);
      *out++ = uint8_t(p >> 16);
      *out++ = uint8_t(p >> 8);
      *out++ = uint8_t(p);
    }
  }
  uLongf packed_size = compressBound(uLong(raw.size()));
  std::vector<uint8_t> data;
  // fdAT is IDAT's data behind a sequence number.
  if (frames_ > 0) put32(data, sequence_++);
  const size_t head = data.size();
  data.resize(head + packed_size);
  if (compress2(data.data() + head, &packed_size, raw.data(), uLong(raw.size()), 6) != Z_OK) {
    failed_ = true;
    return false;
  }
  data.resize(head + packed_size);
  if (!chunk(frames_ == 0 ? "IDAT" : "fdAT", data)) return false;
  ++frames_;
  return true;
}

bool ApngWriter::close(std::string* error) {
  if (file_ == nullptr) return true;
  std::vector<uint8_t> none;
  chunk("IEND", none);
  // acTL again with the count, over the one written at the start.
  bool ok = !failed_ && frames_ > 0 && std::fseek(file_, actl_at_, SEEK_SET) == 0 &&
            chunk("acTL", actl(frames_));
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  if (!ok) {
    *error =
        frames_ == 0 && !failed_ ? tr("%s: no frame", path_) : tr("%s: cannot be written", path_);
  }
  return ok;
}

}  // namespace front
