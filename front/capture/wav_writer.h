// A WAV file of 16-bit mono PCM, written as it comes. The header's two
// lengths are known only at the end: close() puts them in, so a file that
// was never closed says it holds nothing.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace front {

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Creates (or empties) `path`; false with *error saying why.
  bool open(const std::filesystem::path& path, int rate, std::string* error);
  bool is_open() const { return file_ != nullptr; }
  // False once a write has failed; the samples after it are left out.
  bool write(const int16_t* samples, size_t count);
  uint64_t samples() const { return samples_; }
  // The lengths into the header, and the file closed; false with *error when
  // any of it could not be written.
  bool close(std::string* error);

 private:
  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
  int rate_ = 0;
  uint64_t samples_ = 0;
  bool failed_ = false;
};

}  // namespace front
