/*
 * Reads, writes and draws 2-bit pixels in a buffer the caller owns, and turns a colour select
 * value into four RGB colours or four EGA palette values. Nothing is kept between calls: render
 * takes its colours as an argument, so they need not come from colours(). Pixel access counts from
 * byte 0 of each bank, while render adds the display start.
 */
#include "pc/video/cga_graphics.h"

#include "pc/video/picture_size.h"
#include "pc/video/rgbi_colours.h"

namespace pc::cga_graphics {

namespace {

bool on_screen(int x, int y) {
  return x >= 0 && x < kWidth && y >= 0 && y < kHeight;
}

// IRGB numbers of pixel values 1..3 in palette 0 and 1, without intensity.
constexpr std::array<std::array<uint8_t, 3>, 2> kPaletteColours = {{{2, 4, 6}, {3, 5, 7}}};

}  // namespace

uint8_t read_pixel(const uint8_t* memory, int x, int y) {
  if (!on_screen(x, y)) return 0;
  // Pixel (5, 3) is in byte 2000h + 80 + 1 = 2051h, shifted down by 4.
  return uint8_t((memory[byte_offset(x, y)] >> bit_shift(x)) & 3);
}

void write_pixel(uint8_t* memory, int x, int y, uint8_t colour, bool exclusive_or) {
  if (!on_screen(x, y)) return;
  uint8_t& byte = memory[byte_offset(x, y)];
  const int shift = bit_shift(x);
  const auto bits = uint8_t((colour & 3) << shift);
  if (exclusive_or) {
    // The neighbours' bits are XORed with 0, and a second identical write restores the pixel.
    byte = uint8_t(byte ^ bits);
  } else {
    byte = uint8_t((byte & ~(3 << shift)) | bits);
  }
}

std::array<uint32_t, 4> colours(uint8_t colour_select) {
  std::array<uint32_t, 4> rgb{};
  rgb[0] = kRgbiColours[colour_select & kBackgroundBits];
  const auto& set = kPaletteColours[(colour_select & kPaletteBit) ? 1 : 0];
  const uint8_t intensity = (colour_select & kIntensityBit) ? 8 : 0;
  for (int i = 0; i < 3; ++i) rgb[size_t(i) + 1] = kRgbiColours[set[size_t(i)] | intensity];
  return rgb;
}

std::array<uint8_t, 4> ega_palette(uint8_t colour_select) {
  std::array<uint8_t, 4> values{};
  values[0] = palette_value_of_rgbi(colour_select & kBackgroundBits);
  const auto& set = kPaletteColours[(colour_select & kPaletteBit) ? 1 : 0];
  // Intensity is bit 4 here but bit 3 in colours(): 30h gives 13h, 15h, 17h for pixels 1-3.
  const uint8_t intensity = (colour_select & kIntensityBit) ? 0x10 : 0;
  for (int i = 0; i < 3; ++i) values[size_t(i) + 1] = uint8_t(set[size_t(i)] | intensity);
  return values;
}

void render(const uint8_t* memory, uint32_t start_bytes, const std::array<uint32_t, 4>& rgb,
            Picture& picture) {
  size_picture(picture, kWidth, kHeight);
  uint32_t* out = picture.pixels.data();
  for (int y = 0; y < kHeight; ++y) {
    const uint8_t* bank = memory + uint32_t(y & 1) * kBankSize;
    // The 6845's address counter wraps inside the bank.
    uint32_t at = start_bytes + uint32_t(y >> 1) * kBytesPerLine;
    for (uint32_t i = 0; i < kBytesPerLine; ++i, ++at) {
      // A bank's 100 lines take 8000 of its 8192 bytes, so a start above 192 reaches the wrap.
      const uint8_t b = bank[at & (kBankSize - 1)];
      out[0] = rgb[b >> 6];
      out[1] = rgb[(b >> 4) & 3];
      out[2] = rgb[(b >> 2) & 3];
      out[3] = rgb[b & 3];
      out += 4;
    }
  }
}

}  // namespace pc::cga_graphics
