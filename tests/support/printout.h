// What the tests of the hard copy share: the byte stream a screen prints as,
// built from its forme plane by the rules of the hard copy, the printer's file
// and its sheets as PNG files.
#pragma once

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace host_test {

using Bytes = std::vector<uint8_t>;

// A forme plane: 200 lines of 40 bytes.
using Forme = std::vector<uint8_t>;

inline Forme blank_forme() {
  return Forme(8000, 0);
}

// The nibble `n` with each bit doubled, the leftmost pixel the top two dots.
inline uint8_t widened(uint8_t n) {
  uint8_t w = 0;
  for (int bit = 3; bit >= 0; --bit) w = uint8_t(w << 2 | (((n >> bit) & 1) != 0 ? 3 : 0));
  return w;
}

// ESC 3 n; a band per byte column, from the bottom line up (two with double
// size: the left and then the right nibble, each dot twice); ESC 2, FF.
inline Bytes screen_stream(const Forme& forme, bool double_size, uint8_t line_setting) {
  Bytes b = {0x1B, '3', line_setting};
  for (int column = 0; column < 40; ++column) {
    for (int half = 0; half < (double_size ? 2 : 1); ++half) {
      b.push_back(0x1B);
      b.push_back('K');
      b.push_back(double_size ? 0x90 : 0xC8);
      b.push_back(double_size ? 0x01 : 0x00);
      for (int line = 199; line >= 0; --line) {
        const uint8_t pixels = forme[size_t(line * 40 + column)];
        if (!double_size) {
          b.push_back(pixels);
          continue;
        }
        const uint8_t dots = widened(half == 0 ? uint8_t(pixels >> 4) : uint8_t(pixels & 15));
        b.push_back(dots);
        b.push_back(dots);
      }
      b.push_back(0x0D);
      b.push_back(0x0A);
    }
  }
  for (const uint8_t end : {uint8_t(0x1B), uint8_t('2'), uint8_t(0x0C)}) b.push_back(end);
  return b;
}

inline Bytes file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  const std::string text = s.str();
  return Bytes(text.begin(), text.end());
}

// A printed sheet as its PNG file holds it: one byte a pixel, 0 for ink.
struct SheetFile {
  int width = 0, height = 0;
  std::vector<uint8_t> grey;
  bool ink(int x, int y) const { return grey[size_t(y) * size_t(width) + size_t(x)] == 0; }
};

inline bool read_sheet(const std::filesystem::path& path, SheetFile& sheet) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_GRAY;
  sheet.width = int(image.width);
  sheet.height = int(image.height);
  sheet.grey.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, sheet.grey.data(), 0, nullptr) != 0;
}

// Where the dot of screen pixel (x, y) lands on the sheet of a hard copy with
// ESC 3 24 on a 9-pin head (or 20 on a 24-pin one): the band of byte column
// x / 8 is 1/9 inch (40 pixels at 360 per inch) below the one before, from
// the top of form 1/4 inch (90) down; the dot of line y is column 199 - y of
// the band, 1/60 inch (6) apart from the left margin, 1/4 inch in; the pixel
// x mod 8 is the band's dot x mod 8 from the top, 1/72 inch (5) apart. The
// middle of the dot's 6-pixel disc is 2 pixels right and down of its corner.
struct SheetPoint {
  int x, y;
};
inline SheetPoint dot_of_pixel(int x, int y) {
  return {90 + (199 - y) * 6 + 2, 90 + (x / 8) * 40 + (x % 8) * 5 + 2};
}

// With double size: the four dots of the pixel, two bit-image columns across
// and two dots down, in the band of its byte's half (four pixels a band).
inline std::vector<SheetPoint> dots_of_pixel_doubled(int x, int y) {
  const int band = 2 * (x / 8) + (x % 8) / 4;
  const int left = 90 + 2 * (199 - y) * 6 + 2;
  const int top = 90 + band * 40 + 2 * (x % 4) * 5 + 2;
  return {{left, top}, {left + 6, top}, {left, top + 5}, {left + 6, top + 5}};
}

}  // namespace host_test
