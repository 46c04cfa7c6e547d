/*
 * Turns the adapter's register values and the 16 KiB of video memory into a picture whenever
 * render() is called. BIOS-style calls such as set_mode() and port writes from programs end in the
 * same state: mode_control_, colour_select_ and the registers inside crtc_. render() picks blank,
 * text, 640x200 or 320x200 output from mode_control_ alone, so no separate BIOS mode number has to
 * be kept in step. Calls that change this state run touch() first.
 */
#include "pc/video/cga.h"

#include <algorithm>
#include <cstring>

#include "pc/core/hex_text.h"
#include "pc/machine.h"
#include "pc/video/bit_pixels.h"
#include "pc/video/cga_graphics.h"
#include "pc/video/picture_size.h"
#include "pc/video/rgbi_colours.h"
#include "pc/video/text_page.h"
#include "pc/video/text_renderer.h"

namespace pc {

namespace {

// The IBM BIOS's 6845 parameters for 80x25 text and 320x200 graphics: the
// cursor on lines 6-7 of the 8-line cell, the display starting at 0.
constexpr std::array<uint8_t, 16> kText80Crtc = {0x71, 0x50, 0x5A, 0x0A, 0x1F, 0x06, 0x19, 0x1C,
                                                 0x02, 0x07, 0x06, 0x07, 0x00, 0x00, 0x00, 0x00};
// Vertical displayed 64h is 100 rows, and a maximum scan line of 1 makes each row two lines high:
// 200 lines.
constexpr std::array<uint8_t, 16> kGraphicsCrtc = {0x38, 0x28, 0x2D, 0x0A, 0x7F, 0x06, 0x64, 0x70,
                                                   0x02, 0x01, 0x06, 0x07, 0x00, 0x00, 0x00, 0x00};
// Mode control and colour select values the BIOS writes for modes 3 and 4.
constexpr uint8_t kMode3Control = 0x29;
// 2Ah is graphics, video enable and blink; mode 3's 29h has the eighty-column bit in place of the
// graphics bit.
constexpr uint8_t kMode4Control = 0x2A;
constexpr uint8_t kBiosColourSelect = 0x30;

constexpr uint16_t kBlankCell = 0x0720;  // space, light grey on black
constexpr int kRows = 25;

// 3DAh: bit 0 display enable off (retrace), bit 3 vertical retrace.
constexpr uint8_t kRetraceBits = 0x09;

}  // namespace

CgaAdapter::CgaAdapter(Machine& machine) : m_(machine) {
  // crtc_ answers its own port pair, so this object is attached only to 3D8h-3DAh.
  crtc_.attach(m_.io(), kCrtcIndex);
  m_.io().attach(kModeControl, kStatus, this);
}

CgaAdapter::~CgaAdapter() {
  crtc_.detach(m_.io());
  m_.io().detach(kModeControl, kStatus);
}

uint8_t* CgaAdapter::memory() {
  return m_.memory().bytes() + kMemoryBase;
}

bool CgaAdapter::supports_mode(uint8_t mode) const {
  return mode == 3 || mode == 4;
}

void CgaAdapter::set_mode(uint8_t mode, bool clear_memory) {
  touch();
  // An unsupported mode returns before any register changes, so the previous display stays up.
  if (!supports_mode(mode)) {
    m_.log().write_once("cga mode " + std::to_string(mode),
                        "CGA: BIOS mode " + std::to_string(mode) + " is not modelled");
    return;
  }
  const bool text = mode == 3;
  // The last four table entries are zero, so this also returns the display start and the cursor to
  // the top left.
  crtc_.load(text ? kText80Crtc : kGraphicsCrtc);
  colour_select_ = kBiosColourSelect;
  // The whole 16 KiB is reset, not just the 4000 bytes an 80x25 page shows, so a later change of
  // display start finds blank cells too.
  if (clear_memory) {
    if (text) {
      for (uint32_t i = 0; i < kMemorySize; i += 2)
        m_.memory().set_raw16(kMemoryBase + i, kBlankCell);
    } else {
      std::memset(memory(), 0, kMemorySize);
    }
  }
  mode_control_ = text ? kMode3Control : kMode4Control;
}

void CgaAdapter::set_colour_select(uint8_t value) {
  touch();
  colour_select_ = value & 0x3F;
}

// An odd offset loses its low bit: 1001h is stored as 800h, which the drawing code doubles back to
// 1000h.
void CgaAdapter::set_display_start(uint16_t byte_offset) {
  touch();
  // The 6845 counts words in every CGA mode.
  crtc_.set_start_address(uint16_t(byte_offset / 2));
}

uint8_t CgaAdapter::read_pixel(uint16_t x, uint16_t y) {
  // Text and 640x200 modes read as 0, and write_pixel() ignores them likewise.
  if (!four_colour_graphics()) return 0;
  return cga_graphics::read_pixel(memory(), x, y);
}

void CgaAdapter::write_pixel(uint16_t x, uint16_t y, uint8_t colour, bool exclusive_or) {
  touch();
  if (!four_colour_graphics()) return;
  cga_graphics::write_pixel(memory(), x, y, colour, exclusive_or);
}

void CgaAdapter::render(Picture& picture) {
  const bool graphics = (mode_control_ & kGraphics) != 0;
  if (!(mode_control_ & kVideoEnable)) {
    // A blanked display still has its mode's resolution.
    const bool wide =
        graphics ? (mode_control_ & kHighResolution) : (mode_control_ & kEightyColumns);
    size_picture(picture, wide ? 640 : 320, 200);
    std::fill(picture.pixels.begin(), picture.pixels.end(), 0);
    return;
  }
  if (!graphics) {
    draw_text(picture);
  } else if (mode_control_ & kHighResolution) {
    draw_high_resolution(picture);
  } else {
    cga_graphics::render(memory(), uint32_t(crtc_.start_address()) * 2,
                         cga_graphics::colours(colour_select_), picture);
  }
}

void CgaAdapter::draw_text(Picture& picture) {
  TextScreen screen;
  screen.columns = (mode_control_ & kEightyColumns) ? 80 : 40;
  screen.rows = kRows;
  // Eighty columns need 80 * 25 * 2 = 4000 bytes, exactly the size of text_; forty columns use the
  // first half.
  const size_t bytes = size_t(screen.columns) * kRows * 2;
  gather_text_page(memory(), kMemorySize, uint32_t(crtc_.start_address()) * 2, text_.data(), bytes);
  screen.cells = text_.data();
  screen.cursor = crtc_.cursor();
  screen.colours = kRgbiColours;
  size_picture(picture, screen.columns * 8, kRows * 8);
  pc::render_text(screen, TextCell::k8x8, picture);
}

void CgaAdapter::draw_high_resolution(Picture& picture) {
  // 640x200, one bit a pixel in the same two banks: lit pixels in the colour
  // select's foreground colour on black.
  size_picture(picture, 640, 200);
  const uint32_t lit = kRgbiColours[colour_select_ & 0x0F];
  const uint8_t* mem = memory();
  const uint32_t start = uint32_t(crtc_.start_address()) * 2;
  uint32_t* out = picture.pixels.data();
  for (int y = 0; y < 200; ++y) {
    const uint8_t* bank = mem + uint32_t(y & 1) * cga_graphics::kBankSize;
    uint32_t at = start + uint32_t(y >> 1) * cga_graphics::kBytesPerLine;
    for (uint32_t i = 0; i < cga_graphics::kBytesPerLine; ++i, ++at) {
      // The mask wraps inside the bank, so offset 2000h reads byte 0 of the same bank instead of
      // running into the other one.
      const uint8_t b = bank[at & (cga_graphics::kBankSize - 1)];
      expand_bit_pixels(b, lit, out);
      out += 8;
    }
  }
}

uint8_t CgaAdapter::port_read(uint16_t port) {
  switch (port) {
    case kStatus:
      // Flipping on each read lets a program that polls for retrace to begin or to end see the
      // change within two reads, without any timing.
      retrace_ = !retrace_;
      return retrace_ ? kRetraceBits : 0;
    default:
      // 3D8h and 3D9h are write-only.
      m_.log().write_once("cga in " + port_text(port),
                          "CGA: read of write-only port " + port_text(port));
      return 0xFF;
  }
}

void CgaAdapter::port_write(uint16_t port, uint8_t value) {
  touch();
  switch (port) {
    case kModeControl:
      mode_control_ = value & 0x3F;
      break;
    case kColourSelect:
      set_colour_select(value);
      break;
    // Of the attached range only 3DAh gets here, since it is a status port with nothing to write.
    default:
      m_.log().write_once("cga out " + port_text(port),
                          "CGA: write to port " + port_text(port) + ", which it does not decode");
      break;
  }
}

}  // namespace pc
