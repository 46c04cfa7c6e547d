// A WAV file read back for the capture tests: its header's fields and its
// 16-bit samples, and the frequency of a square or sine wave counted by its
// zero crossings.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace test_support {

struct WavFile {
  bool read = false;  // a RIFF WAVE file with a fmt and a data chunk
  uint32_t riff_size = 0;
  uint16_t format = 0;
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint32_t byte_rate = 0;
  uint16_t block_align = 0;
  uint16_t bits = 0;
  uint32_t data_size = 0;
  uint64_t file_size = 0;
  std::vector<int16_t> samples;
};

inline uint32_t le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + size_t(i)];
  return v;
}

// The header's fields as they are, the samples as far as the data chunk
// says and the file holds.
inline WavFile read_wav(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
  WavFile w;
  w.file_size = b.size();
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
    return w;
  }
  w.riff_size = le(b, 4, 4);
  bool fmt = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id(b.begin() + long(at), b.begin() + long(at) + 4);
    const uint32_t size = le(b, at + 4, 4);
    const size_t body = at + 8;
    if (id == "fmt " && size >= 16 && body + 16 <= b.size()) {
      fmt = true;
      w.format = uint16_t(le(b, body, 2));
      w.channels = uint16_t(le(b, body + 2, 2));
      w.rate = le(b, body + 4, 4);
      w.byte_rate = le(b, body + 8, 4);
      w.block_align = uint16_t(le(b, body + 12, 2));
      w.bits = uint16_t(le(b, body + 14, 2));
    } else if (id == "data") {
      w.data_size = size;
      for (size_t i = body; i + 1 < b.size() && i + 1 < body + size; i += 2) {
        w.samples.push_back(int16_t(le(b, i, 2)));
      }
      w.read = fmt;
      return w;
    }
    at = body + size + (size & 1);
  }
  return w;
}

// The frequency of the wave in samples [first, last) at `rate`: its sign
// changes, two a period.
inline double crossing_hz(const std::vector<int16_t>& s, size_t first, size_t last, int rate) {
  int crossings = 0;
  for (size_t i = first + 1; i < last && i < s.size(); ++i) {
    crossings += (s[i - 1] < 0) != (s[i] < 0) && s[i - 1] != 0 && s[i] != 0;
  }
  return last > first ? crossings / 2.0 * rate / double(last - first) : 0;
}

}  // namespace test_support
