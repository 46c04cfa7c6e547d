// Where the picture of each adapter shows an MO5 pixel, and whether a whole
// picture is what the host's planes say it shows. Free of GoogleTest, so
// that the fuzz harnesses use it as the host tests do.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "host/base/host_state.h"
#include "pc/video/picture.h"

namespace host_test {

// What the host shows the MO5 screen on.
enum class Screen { kCga, kEga, kHercules };

// The screen of the adapter the host chose (its record's adapter option).
inline Screen screen_of(const host::HostData& h) {
  switch (h.shell.options.adapter) {
    case host::kCga:
      return Screen::kCga;
    case host::kHercules:
      return Screen::kHercules;
    default:
      return Screen::kEga;
  }
}

// Hercules line of emulated line y, and of the second copy of an even line.
inline int hercules_line(int y) {
  return 24 + 3 * (y / 2) + 2 * (y % 2);
}

// The RGB shown for MO5 pixel (x, y).
inline uint32_t mo5_pixel(const pc::Picture& p, Screen s, int x, int y) {
  if (s == Screen::kHercules) return p.at(40 + 2 * x, hercules_line(y));
  return p.at(x, y);
}

// Whether the picture shows the planes, group by group: the pixels whose
// forme bit is set in one colour and the others in one colour (on Hercules:
// lit exactly where a bit is set, in both Hercules pixels of an MO5 pixel
// and on both lines of an even MO5 line); on CGA, each two-bit colour of the
// colour record in one RGB everywhere. The groups under the text cursor and
// the pointer are left out: the host draws them over the planes. Holds
// whenever every change redraws whole groups, so not with /B, which puts
// single pixels of points on the adapter. Empty when it holds, else what
// is wrong at the first group that is wrong.
inline std::string picture_mismatch(const pc::Picture& p, const host::HostData& h) {
  const Screen s = screen_of(h);
  const int width = s == Screen::kHercules ? 720 : 320;
  const int height = s == Screen::kHercules ? 348 : 200;
  if (p.width != width || p.height != height) {
    return "the picture is " + std::to_string(p.width) + " x " + std::to_string(p.height);
  }
  bool overlaid[host::kPlaneSize] = {};
  if (h.screen.cursor_enabled != 0x00 && h.cursor.offset < host::kPlaneSize) {
    overlaid[h.cursor.offset] = true;
  }
  if (h.pointer.erased == 0x00) {
    for (uint16_t line = 0; line < host::kPointerLines; ++line) {
      for (uint16_t byte = 0; byte < 2; ++byte) {
        const auto at = uint16_t(h.pointer.offset + line * host::kBytesPerLine + byte);
        if (at < host::kPlaneSize) overlaid[at] = true;
      }
    }
  }
  constexpr uint32_t kUnseen = 0xFFFFFFFF;
  uint32_t cga_rgb[4] = {kUnseen, kUnseen, kUnseen, kUnseen};
  // Which group, what it holds, and what the picture shows of it.
  auto wrong = [&](uint16_t offset, int pixel, const char* what) {
    char text[160];
    std::snprintf(text, sizeof text, "group %u (line %u), forme %02X couleur %02X, pixel %d: %s;",
                  unsigned(offset), unsigned(offset / host::kBytesPerLine), h.planes.forme[offset],
                  h.planes.couleur[offset], pixel, what);
    std::string out = text;
    const int y = offset / host::kBytesPerLine;
    for (int i = 0; i < 8; ++i) {
      std::snprintf(text, sizeof text, " %06X", mo5_pixel(p, s, (offset % 40) * 8 + i, y));
      out += text;
    }
    return out;
  };
  for (uint16_t offset = 0; offset < host::kPlaneSize; ++offset) {
    if (overlaid[offset]) continue;
    const uint8_t forme = h.planes.forme[offset];
    const int y = offset / host::kBytesPerLine;
    const int x0 = (offset % host::kBytesPerLine) * 8;
    uint32_t colour[2] = {kUnseen, kUnseen};  // by forme bit
    for (int i = 0; i < 8; ++i) {
      const int bit = (forme >> (7 - i)) & 1;
      if (s == Screen::kHercules) {
        const int line = hercules_line(y);
        const int lines = y % 2 == 0 ? 2 : 1;
        for (int l = 0; l < lines; ++l) {
          for (int half = 0; half < 2; ++half) {
            if ((p.at(40 + 2 * (x0 + i) + half, line + l) != 0) != (bit != 0)) {
              return wrong(offset, i,
                           bit != 0 ? "dark where the forme bit is set"
                                    : "lit where the forme bit is clear");
            }
          }
        }
        continue;
      }
      const uint32_t rgb = mo5_pixel(p, s, x0 + i, y);
      if (colour[bit] == kUnseen) colour[bit] = rgb;
      if (rgb != colour[bit]) {
        return wrong(offset, i,
                     rgb == colour[1 - bit] ? "in the colour of the other forme bit"
                                            : "a third colour in the group");
      }
      if (s == Screen::kCga) {
        const uint8_t pair = h.cga_record[offset];
        const int c = (bit != 0 ? pair >> 4 : pair) & 3;
        if (cga_rgb[c] == kUnseen) cga_rgb[c] = rgb;
        if (cga_rgb[c] != rgb) return wrong(offset, i, "not the colour of its colour record");
      }
    }
  }
  return {};
}

}  // namespace host_test
