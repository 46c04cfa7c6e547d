#include "host/screen/text/escape_sequence.h"

#include "host/base/host_state.h"
#include "host/screen/adapters/adapter_ops.h"
#include "host/screen/planes/colours.h"
#include "host/screen/text/cursor.h"

namespace host {

namespace {

constexpr uint8_t kRecolourMark = 0x20;
constexpr uint8_t kFirstAction = 0x40;
constexpr uint8_t kLastAction = 0x7B;

enum Action : uint8_t {
  kForeground = 0x40,  // 0x40..0x4F
  kBackground = 0x50,  // 0x50..0x5F
  kBorder = 0x60,      // 0x60..0x6F
  kSizeNormal = 0x70,  // 0x70..0x73: char_size = low nibble
  kSizeBoth = 0x73,
  kUnlockColours = 0x74,
  kLockColours = 0x75,
  kScrollByRows = 0x78,
  kScrollSmooth = 0x79,
  kPageMode = 0x7A,
  kInverse = 0x7B,
};

uint8_t high_nibble(uint8_t b) {
  return uint8_t(b >> 4);
}
uint8_t low_nibble(uint8_t b) {
  return uint8_t(b & 0x0F);
}
uint8_t swapped_nibbles(uint8_t b) {
  return uint8_t(b << 4 | b >> 4);
}

void set_foreground(HostData& h, uint8_t n) {
  ScreenState& s = h.screen;
  s.attribute = uint8_t(n << 4 | low_nibble(s.attribute));
  s.fg_colour = int8_t(n);
  s.mapped_fg = foreground_rule(h, n);
  s.pen = int8_t(s.mapped_fg);
  s.inverse_video = 0x00;
}

void set_background(HostData& h, uint8_t n) {
  ScreenState& s = h.screen;
  s.bg_colour = n;
  s.attribute = uint8_t((s.attribute & 0xF0) | n);
  s.mapped_bg = background_rule(h, n);
  s.inverse_video = 0x00;
}

void swap_colours(ScreenState& s) {
  s.attribute = swapped_nibbles(s.attribute);
  const int8_t fg = s.fg_colour;
  s.fg_colour = int8_t(s.bg_colour);
  s.bg_colour = uint8_t(fg);
  const uint8_t mapped_fg = s.mapped_fg;
  s.mapped_fg = s.mapped_bg;
  s.mapped_bg = mapped_fg;
  s.pen = int8_t(s.mapped_fg);
}

void plain_action(HostData& h, uint8_t c) {
  ScreenState& s = h.screen;
  const uint8_t n = low_nibble(c);
  switch (c & 0xF0) {
    case kForeground:
      set_foreground(h, n);
      return;
    case kBackground:
      set_background(h, n);
      return;
    case kBorder:
      set_border_colour(n);
      return;
    default:
      break;
  }
  if (c <= kSizeBoth) {
    s.char_size = n;
    return;
  }
  switch (c) {
    case kUnlockColours:
      s.colour_lock = 0x00;
      break;
    case kLockColours:
      s.colour_lock = 0xFF;
      break;
    case kScrollByRows:
      s.page_mode = 0x00;
      s.smooth_scroll = 0x00;
      break;
    case kScrollSmooth:
      s.page_mode = 0x00;
      s.smooth_scroll = 0xFF;
      break;
    case kPageMode:
      s.page_mode = 0xFF;
      break;
    case kInverse:
      s.inverse_video = uint8_t(~s.inverse_video);
      swap_colours(s);
      break;
    default:  // 0x76, 0x77
      break;
  }
}

// The couleur bytes of the text window, each changed by `recolour`, and the
// groups shown again in the colours `show` gives for the new byte. The text
// window's bounds come from the client's position sequences: only the part
// of it that lies in the planes is recoloured.
template <class Recolour, class Show>
void recolour_text_window(HostData& h, Recolour recolour, Show show) {
  const ScreenState& s = h.screen;
  const int16_t start = s.text_window_start < 0 ? int16_t(0) : s.text_window_start;
  const int16_t end =
      s.text_window_end > int16_t(kPlaneSize) ? int16_t(kPlaneSize) : s.text_window_end;
  uint8_t* couleur = h.planes.couleur;
  const uint8_t* forme = h.planes.forme;
  const auto draw_byte = ops(h).draw_byte;
  for (int16_t at = start; at < end; ++at) {
    const uint8_t c = recolour(couleur[at]);
    couleur[at] = c;
    uint8_t fg = 0;
    uint8_t bg = 0;
    show(c, fg, bg);
    draw_byte(forme[at], fg, bg, uint16_t(at));
  }
}

void text_window_action(HostData& h, uint8_t c) {
  ScreenState& s = h.screen;
  const uint8_t n = low_nibble(c);
  switch (c & 0xF0) {
    case kForeground:
      set_foreground(h, n);
      recolour_text_window(
          h, [n](uint8_t b) { return uint8_t(n << 4 | low_nibble(b)); },
          [&h, &s](uint8_t b, uint8_t& fg, uint8_t& bg) {
            fg = s.mapped_fg;
            bg = background_rule(h, low_nibble(b));
          });
      return;
    case kBackground:
      set_background(h, n);
      recolour_text_window(
          h, [n](uint8_t b) { return uint8_t((b & 0xF0) | n); },
          [&h, &s](uint8_t b, uint8_t& fg, uint8_t& bg) {
            fg = foreground_rule(h, high_nibble(b));
            bg = s.mapped_bg;
          });
      return;
    case kBorder:
      // Only where the adapter has the call, unlike the plain escape, which
      // asks the BIOS on every adapter.
      adapter_of(h).set_border(n);
      return;
    default:
      break;
  }
  if (c != kInverse) return;  // sizes, colour lock and scrolling modes: nothing
  swap_colours(s);
  recolour_text_window(h, swapped_nibbles, [&h](uint8_t b, uint8_t& fg, uint8_t& bg) {
    fg = foreground_rule(h, high_nibble(b));
    bg = background_rule(h, low_nibble(b));
  });
}

}  // namespace

// Bytes below 0x40 other than the space are passed over: the escape stays
// open for the next byte.
void escape_byte(HostData& h, uint8_t c) {
  OutputState& o = h.output;
  if (c > kLastAction) c = kLastAction;
  if (c == kRecolourMark) {
    o.recolour_text_window = 1;
    return;
  }
  if (c < kFirstAction) return;
  if (o.recolour_text_window == 0) {
    plain_action(h, c);
  } else {
    hide_cursor();
    text_window_action(h, c);
    show_cursor();
    o.recolour_text_window = 0;
  }
  o.state = kNormalOutput;
}

}  // namespace host
