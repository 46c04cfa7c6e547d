// An animated PNG read back chunk by chunk for the capture tests: each
// chunk's CRC checked, the animation's frame count (acTL), each frame's
// control (fcTL) and its pixels, inflated from IDAT or fdAT.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace test_support {

struct ApngFrame {
  uint32_t sequence = 0;  // of its fcTL
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t x = 0;
  uint32_t y = 0;
  uint16_t delay_num = 0;
  uint16_t delay_den = 0;
  std::vector<uint8_t> data;  // the deflated picture, fdAT's sequence numbers left out
  std::vector<uint32_t> fdat_sequences;
};

struct ApngFile {
  bool read = false;  // the signature, every CRC right, IHDR first and IEND last
  uint32_t width = 0;
  uint32_t height = 0;
  uint8_t bit_depth = 0;
  uint8_t colour_type = 0;
  bool has_actl = false;
  uint32_t actl_frames = 0;
  uint32_t plays = 0;
  std::vector<std::string> chunks;  // their types, in order
  std::vector<ApngFrame> frames;
};

inline uint32_t be32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

inline ApngFile read_apng(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
  ApngFile f;
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() < 8 || !std::equal(kSignature, kSignature + 8, b.begin())) return f;
  for (size_t at = 8; at + 12 <= b.size();) {
    const uint32_t size = be32(b, at);
    if (at + 12 + size > b.size()) return f;
    const std::string type(b.begin() + long(at) + 4, b.begin() + long(at) + 8);
    const uint8_t* body = &b[at + 8];
    const uLong crc = crc32(crc32(0, nullptr, 0), &b[at + 4], uInt(size + 4));
    if (crc != be32(b, at + 8 + size)) return f;
    f.chunks.push_back(type);
    const std::vector<uint8_t> d(body, body + size);
    if (type == "IHDR" && size == 13) {
      f.width = be32(d, 0);
      f.height = be32(d, 4);
      f.bit_depth = d[8];
      f.colour_type = d[9];
    } else if (type == "acTL" && size == 8) {
      f.has_actl = true;
      f.actl_frames = be32(d, 0);
      f.plays = be32(d, 4);
    } else if (type == "fcTL" && size == 26) {
      ApngFrame fr;
      fr.sequence = be32(d, 0);
      fr.width = be32(d, 4);
      fr.height = be32(d, 8);
      fr.x = be32(d, 12);
      fr.y = be32(d, 16);
      fr.delay_num = uint16_t(d[20] << 8 | d[21]);
      fr.delay_den = uint16_t(d[22] << 8 | d[23]);
      f.frames.push_back(fr);
    } else if (type == "IDAT" && !f.frames.empty()) {
      f.frames.back().data.insert(f.frames.back().data.end(), d.begin(), d.end());
    } else if (type == "fdAT" && size >= 4 && !f.frames.empty()) {
      f.frames.back().fdat_sequences.push_back(be32(d, 0));
      f.frames.back().data.insert(f.frames.back().data.end(), d.begin() + 4, d.end());
    }
    at += 12 + size;
  }
  f.read = !f.chunks.empty() && f.chunks.front() == "IHDR" && f.chunks.back() == "IEND";
  return f;
}

// A frame's RGB rows as 0x00RRGGBB pixels; empty when it does not inflate to
// whole rows of filter 0 (the only filter the writer uses).
inline std::vector<uint32_t> apng_pixels(const ApngFrame& frame) {
  const size_t row = size_t(frame.width) * 3 + 1;
  std::vector<uint8_t> raw(row * frame.height);
  uLongf size = uLongf(raw.size());
  if (uncompress(raw.data(), &size, frame.data.data(), uLong(frame.data.size())) != Z_OK ||
      size != raw.size()) {
    return {};
  }
  std::vector<uint32_t> pixels;
  for (uint32_t y = 0; y < frame.height; ++y) {
    const uint8_t* r = &raw[y * row];
    if (r[0] != 0) return {};
    for (uint32_t x = 0; x < frame.width; ++x) {
      pixels.push_back(uint32_t(r[1 + 3 * x]) << 16 | uint32_t(r[2 + 3 * x]) << 8 | r[3 + 3 * x]);
    }
  }
  return pixels;
}

}  // namespace test_support
