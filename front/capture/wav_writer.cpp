#include "front/capture/wav_writer.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "front/i18n/tr.h"

namespace front {

namespace {

constexpr uint32_t kHeaderBytes = 44;
// The data chunk's length field is 32 bits: past it a WAV file cannot say
// how long it is (about 13 hours at 44.1 kHz).
constexpr uint64_t kLongest = (uint64_t(1) << 32) - kHeaderBytes;

void put16(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

void put32(uint8_t* p, uint32_t v) {
  put16(p, v);
  put16(p + 2, v >> 16);
}

// RIFF, its "fmt " chunk for PCM (format 1), and the data chunk's head.
void header(uint8_t* h, int rate, uint32_t data_bytes) {
  std::memcpy(h, "RIFF", 4);
  put32(h + 4, data_bytes + kHeaderBytes - 8);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  put32(h + 16, 16);
  put16(h + 20, 1);  // PCM
  put16(h + 22, 1);  // mono
  put32(h + 24, uint32_t(rate));
  put32(h + 28, uint32_t(rate) * 2);  // bytes a second
  put16(h + 32, 2);                   // bytes a sample frame
  put16(h + 34, 16);                  // bits a sample
  std::memcpy(h + 36, "data", 4);
  put32(h + 40, data_bytes);
}

}  // namespace

WavWriter::~WavWriter() {
  std::string ignored;
  close(&ignored);
}

bool WavWriter::open(const std::filesystem::path& path, int rate, std::string* error) {
  close(error);
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) {
    *error = tr("%s: %s", path, std::strerror(errno));
    return false;
  }
  path_ = path;
  rate_ = rate;
  samples_ = 0;
  uint8_t h[kHeaderBytes];
  header(h, rate, 0);
  failed_ = std::fwrite(h, 1, sizeof h, file_) != sizeof h;
  if (failed_) *error = tr("%s: cannot be written", path);
  return !failed_;
}

bool WavWriter::write(const int16_t* samples, size_t count) {
  if (file_ == nullptr || failed_) return false;
  if (count == 0) return true;
  if ((samples_ + count) * 2 > kLongest) {
    failed_ = true;
    return false;
  }
  // Little-endian whatever the host's order.
  std::vector<uint8_t> bytes(count * 2);
  for (size_t i = 0; i < count; ++i) put16(&bytes[2 * i], uint16_t(samples[i]));
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    failed_ = true;
    return false;
  }
  samples_ += count;
  return true;
}

bool WavWriter::close(std::string* error) {
  if (file_ == nullptr) return true;
  uint8_t h[kHeaderBytes];
  header(h, rate_, uint32_t(samples_ * 2));
  bool ok = !failed_ && std::fseek(file_, 0, SEEK_SET) == 0 &&
            std::fwrite(h, 1, sizeof h, file_) == sizeof h;
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  if (!ok) *error = tr("%s: cannot be written", path_);
  return ok;
}

}  // namespace front
