/*
 * Emulates a monochrome text and graphics card whose display memory is ordinary machine RAM. Port
 * writes and mode sets only store register values; nothing is drawn until render, which reads
 * those values and the RAM afresh and picks a blank, graphics or text picture. Graphics appears
 * only while the mode control and the configuration switch both ask for it. State changes made
 * through ports, mode, cursor and display start call touch, while the status port's toggle does
 * not.
 */
#include "pc/video/hercules.h"

#include <algorithm>

#include "pc/core/hex_text.h"
#include "pc/machine.h"
#include "pc/video/bit_pixels.h"
#include "pc/video/picture_size.h"
#include "pc/video/text_page.h"
#include "pc/video/text_renderer.h"

namespace pc {

namespace {

// The IBM BIOS's 6845 parameters for mode 7: 80x25 in 14-line cells, the
// cursor on lines 11-12.
constexpr std::array<uint8_t, 16> kMonochromeCrtc = {
    0x61, 0x50, 0x52, 0x0F, 0x19, 0x06, 0x19, 0x19, 0x02, 0x0D, 0x0B, 0x0C, 0x00, 0x00, 0x00, 0x00};
// Text, display on, blink: what the BIOS writes to 3B8h for mode 7.
constexpr uint8_t kMode7Control = 0x29;
constexpr uint16_t kBlankCell = 0x0720;
// The IBM BIOS clears the 4 KiB a monochrome adapter has.
constexpr uint32_t kTextMemory = 0x1000;

// 80 columns of 9 dots and 25 rows of 14 lines; two lines taller than the graphics picture.
constexpr int kTextWidth = 720;
constexpr int kTextHeight = 350;
constexpr uint32_t kLit = 0xFFFFFF;

// 3BAh: bit 0 horizontal retrace, bit 7 vertical retrace (low during it on
// the Hercules card; a changing bit 7 is how programs tell it from an MDA).
constexpr uint8_t kRetraceBits = 0x81;

}  // namespace

HerculesAdapter::HerculesAdapter(Machine& machine) : m_(machine) {
  crtc_.attach(m_.io(), kHerculesCrtcIndex);
  m_.io().attach(kHerculesModeControl, kHerculesModeControl, this);
  m_.io().attach(kHerculesStatus, kHerculesStatus, this);
  m_.io().attach(kHerculesConfiguration, kHerculesConfiguration, this);
}

// The bus was given this object's address, so each range attached in the constructor is released
// here. The machine must outlive the adapter.
HerculesAdapter::~HerculesAdapter() {
  crtc_.detach(m_.io());
  m_.io().detach(kHerculesModeControl, kHerculesModeControl);
  m_.io().detach(kHerculesStatus, kHerculesStatus);
  m_.io().detach(kHerculesConfiguration, kHerculesConfiguration);
}

uint8_t* HerculesAdapter::memory() {
  return m_.memory().bytes() + kMemoryBase;
}

void HerculesAdapter::set_mode(uint8_t mode, bool clear_memory) {
  touch();
  if (!supports_mode(mode)) {
    m_.log().write_once("hercules mode " + std::to_string(mode),
                        "Hercules: BIOS mode " + std::to_string(mode) + " is not modelled");
    return;
  }
  crtc_.load(kMonochromeCrtc);
  if (clear_memory) {
    // Covers 2048 cells, 48 more than the 2000 on screen; RAM above the first 4 KiB keeps its
    // contents.
    for (uint32_t i = 0; i < kTextMemory; i += 2)
      m_.memory().set_raw16(kMemoryBase + i, kBlankCell);
  }
  mode_control_ = kMode7Control;
}

void HerculesAdapter::set_display_start(uint16_t byte_offset) {
  touch();
  // The CRTC counts two-byte cells, so an odd offset loses its low bit: 161 becomes 80, which
  // drawing turns back into byte 160.
  crtc_.set_start_address(uint16_t(byte_offset / 2));
}

void HerculesAdapter::render(Picture& picture) {
  if (!(mode_control_ & kHerculesDisplayOn)) {
    if (shows_graphics()) {
      size_picture(picture, kGraphicsWidth, kGraphicsHeight);
    } else {
      size_picture(picture, kTextWidth, kTextHeight);
    }
    std::fill(picture.pixels.begin(), picture.pixels.end(), 0);
    return;
  }
  if (shows_graphics()) {
    draw_graphics(picture);
  } else {
    draw_text(picture);
  }
}

void HerculesAdapter::draw_graphics(Picture& picture) {
  size_picture(picture, kGraphicsWidth, kGraphicsHeight);
  // Without the configuration bit, a request for page one still shows page zero.
  const bool page_one =
      (mode_control_ & kHerculesPageOne) && (configuration_ & kHerculesAllowPageOne);
  const uint8_t* page = memory() + (page_one ? kPageSize : 0);
  // The 6845 counts words; its address wraps inside each 8 KiB bank.
  const uint32_t start = uint32_t(crtc_.start_address()) * 2;
  uint32_t* out = picture.pixels.data();
  for (int n = 0; n < kGraphicsHeight; ++n) {
    const uint8_t* bank = page + uint32_t(n & 3) * kBankSize;
    uint32_t at = start + uint32_t(n >> 2) * kBytesPerLine;
    for (uint32_t i = 0; i < kBytesPerLine; ++i, ++at) {
      const uint8_t b = bank[at & (kBankSize - 1)];
      expand_bit_pixels(b, kLit, out);
      out += 8;
    }
  }
}

void HerculesAdapter::draw_text(Picture& picture) {
  TextScreen screen;
  screen.columns = 80;
  screen.rows = 25;
  gather_text_page(memory(), kMemorySize, uint32_t(crtc_.start_address()) * 2, text_.data(),
                   text_.size());
  screen.cells = text_.data();
  screen.cursor = crtc_.cursor();
  screen.monochrome = true;
  size_picture(picture, kTextWidth, kTextHeight);
  render_text(screen, TextCell::k9x14, picture);
}

uint8_t HerculesAdapter::port_read(uint16_t port) {
  switch (port) {
    case kHerculesStatus:
      // Each read flips both retrace bits, starting with 81h, so a loop polling for either level
      // ends within two reads, whatever the emulated time.
      retrace_ = !retrace_;
      return retrace_ ? kRetraceBits : 0;
    default:
      // 3B8h and 3BFh are write-only.
      m_.log().write_once("hercules in " + port_text(port),
                          "Hercules: read of write-only port " + port_text(port));
      return 0xFF;
  }
}

void HerculesAdapter::port_write(uint16_t port, uint8_t value) {
  touch();
  switch (port) {
    case kHerculesModeControl:
      mode_control_ = value;
      break;
    case kHerculesConfiguration:
      // Clearing the graphics bit here returns the next render to text even if mode control still
      // requests graphics.
      configuration_ = value & (kHerculesAllowGraphics | kHerculesAllowPageOne);
      break;
    default:
      m_.log().write_once(
          "hercules out " + port_text(port),
          "Hercules: write to port " + port_text(port) + ", which it does not decode");
      break;
  }
}

}  // namespace pc
