#include "pc/video/ega.h"

#include <algorithm>
#include <cstring>

#include "pc/core/hex_text.h"
#include "pc/machine.h"
#include "pc/video/cga_graphics.h"
#include "pc/video/picture_size.h"
#include "pc/video/rgbi_colours.h"
#include "pc/video/text_page.h"
#include "pc/video/text_renderer.h"

namespace pc {

namespace {

// The registers a mode set loads. The CRTC's timing registers are not
// loaded: nothing here reads them.
struct ModeSetting {
  std::array<uint8_t, 5> sequencer;  // reset, clocking mode, map mask, character maps, memory mode
  uint8_t miscellaneous;             // GC 6: bit 0 graphics, bits 2-3 memory map
  uint8_t attribute_mode;            // AC 10h: bit 0 graphics, bit 3 blink
  uint8_t max_scan_line;
  uint8_t cursor_start;
  uint8_t cursor_end;
  uint8_t offset;  // CRTC 13h, words per line
};

// Text at B800h in 8x14 cells (EGA) or 9x16 (VGA); mode 4 with the CGA's
// memory map at B800h; mode 0Dh on the planes at A000h.
constexpr ModeSetting kEgaMode3 = {{0x03, 0x01, 0x0F, 0x00, 0x03}, 0x0E, 0x08, 13, 11, 12, 0x28};
constexpr ModeSetting kVgaMode3 = {{0x03, 0x00, 0x0F, 0x00, 0x03}, 0x0E, 0x08, 15, 13, 14, 0x28};
constexpr ModeSetting kMode4 = {{0x03, 0x0B, 0x0F, 0x00, 0x02}, 0x0F, 0x01, 1, 6, 7, 0x14};
constexpr ModeSetting kMode0D = {{0x03, 0x0B, 0x0F, 0x00, 0x06}, 0x05, 0x01, 0, 6, 7, 0x14};

constexpr uint8_t kCrtcOffset = 0x13;

// The BIOS's default palette: the sixteen IRGB colours as six-bit values.
constexpr std::array<uint8_t, 16> kDefaultPalette = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
// What an IBM BIOS keeps as the CGA colour select for modes 3 and 4.
constexpr uint8_t kBiosColourSelect = 0x30;
constexpr uint16_t kBlankCell = 0x0720;

// 3DAh: bit 0 display enable off (retrace), bit 3 vertical retrace.
constexpr uint8_t kRetraceBits = 0x09;

// Byte k (k = 0 the leftmost pixel) of spread[b] holds bit 7 - k of b in bit
// 0, so the four planes' bytes combine into eight 4-bit pixel values with
// four shifts and ORs.
constexpr std::array<uint64_t, 256> kSpreadByte = [] {
  std::array<uint64_t, 256> table{};
  for (int b = 0; b < 256; ++b) {
    uint64_t v = 0;
    for (int k = 0; k < 8; ++k) v |= uint64_t((b >> (7 - k)) & 1) << (8 * k);
    table[size_t(b)] = v;
  }
  return table;
}();

}  // namespace

EgaAdapter::EgaAdapter(AdapterKind kind, Machine& machine)
    : kind_(kind), m_(machine), planes_(machine.log(), sequencer_.values[kMapMask]) {
  m_.memory().claim_window(kPlanesBase, EgaPlanes::kPlaneSize, &planes_);
  m_.io().attach(kAttribute, kAttributeRead, this);
  m_.io().attach(kSequencerIndex, kSequencerData, this);
  m_.io().attach(kGraphicsIndex, kGraphicsData, this);
  crtc_.attach(m_.io(), kCrtcIndex);
  m_.io().attach(kInputStatus, kInputStatus, this);
  // Both index/data pairs only store their registers: the planes read the
  // map mask at every write, and work out what they need of the graphics
  // controller's registers at the first write after a change.
  m_.io().attach_register_file(&sequencer_);
  m_.io().attach_register_file(&planes_.register_file());
}

EgaAdapter::~EgaAdapter() {
  m_.memory().release_window();
  m_.io().detach(kAttribute, kAttributeRead);
  m_.io().detach(kSequencerIndex, kSequencerData);
  m_.io().detach(kGraphicsIndex, kGraphicsData);
  crtc_.detach(m_.io());
  m_.io().detach(kInputStatus, kInputStatus);
}

uint8_t* EgaAdapter::cga_memory() {
  return m_.memory().bytes() + kCgaMemoryBase;
}

bool EgaAdapter::supports_mode(uint8_t mode) const {
  return mode == 3 || mode == 4 || mode == 0x0D;
}

EgaAdapter::Format EgaAdapter::format() const {
  const uint8_t misc = planes_.register_value(EgaPlanes::kGcMiscellaneous);
  if (!(misc & 0x01)) return Format::kText;
  // Memory map 11b is B800h-BFFFh, the CGA's place.
  return ((misc >> 2) & 0x03) == 0x03 ? Format::kCgaGraphics : Format::kPlanar;
}

void EgaAdapter::set_mode(uint8_t mode, bool clear_memory) {
  touch();
  if (!supports_mode(mode)) {
    m_.log().write_once("ega mode " + std::to_string(mode),
                        std::string(adapter_name(kind_)) + ": BIOS mode " + std::to_string(mode) +
                            " is not modelled");
    return;
  }
  const ModeSetting& s = mode == 3   ? (kind_ == AdapterKind::kVga ? kVgaMode3 : kEgaMode3)
                         : mode == 4 ? kMode4
                                     : kMode0D;
  std::copy(s.sequencer.begin(), s.sequencer.end(), sequencer_.values);
  // Set/reset off, replace, no rotation, read map 0, write and read mode 0,
  // colour don't care on every plane, every bit written.
  for (uint8_t r = 0; r < EgaPlanes::kRegisterCount; ++r) planes_.set_register(r, 0);
  planes_.set_register(EgaPlanes::kGcMiscellaneous, s.miscellaneous);
  planes_.set_register(EgaPlanes::kGcColourDontCare, 0x0F);
  planes_.set_register(EgaPlanes::kGcBitMask, 0xFF);

  for (uint8_t i = 0; i < kDefaultPalette.size(); ++i) attributes_.set(i, kDefaultPalette[i]);
  attributes_.set(AttributeController::kModeControl, s.attribute_mode);
  attributes_.set(AttributeController::kOverscan, 0);
  attributes_.set(AttributeController::kColourPlaneEnable, 0x0F);
  attributes_.set(AttributeController::kHorizontalPanning, 0);
  attributes_.reset_flip_flop();

  crtc_.set(Crtc6845::kMaxScanLine, s.max_scan_line);
  crtc_.set(kCrtcOffset, s.offset);
  crtc_.set_start_address(0);
  crtc_.set_cursor(TextCursor{true, 0, s.cursor_start, s.cursor_end});

  // Mode 4's first four palette registers follow the CGA colour select, as
  // the EGA BIOS loads them.
  set_colour_select(kBiosColourSelect);

  if (clear_memory) {
    if (mode == 0x0D) {
      planes_.clear();
    } else if (mode == 3) {
      for (uint32_t i = 0; i < kCgaMemorySize; i += 2) {
        m_.memory().set_raw16(kCgaMemoryBase + i, kBlankCell);
      }
    } else {
      std::memset(cga_memory(), 0, kCgaMemorySize);
    }
  }
}

void EgaAdapter::set_palette_register(uint8_t index, uint8_t value) {
  touch();
  if (index < AttributeController::kPaletteSize) attributes_.set(index, value);
}

uint8_t EgaAdapter::palette_register(uint8_t index) const {
  return index < AttributeController::kPaletteSize ? attributes_.get(index) : uint8_t{0};
}

void EgaAdapter::set_colour_select(uint8_t value) {
  touch();
  colour_select_ = value & 0x3F;
  if (format() != Format::kCgaGraphics) return;
  const std::array<uint8_t, 4> palette = cga_graphics::ega_palette(colour_select_);
  for (uint8_t i = 0; i < palette.size(); ++i) attributes_.set(i, palette[i]);
}

void EgaAdapter::set_display_start(uint16_t byte_offset) {
  touch();
  // The CRTC counts bytes of each plane in mode 0Dh, and characters (two
  // bytes of B800h) in the CGA-compatible modes.
  crtc_.set_start_address(format() == Format::kPlanar ? byte_offset : uint16_t(byte_offset / 2));
}

uint8_t EgaAdapter::read_pixel(uint16_t x, uint16_t y) {
  switch (format()) {
    case Format::kCgaGraphics:
      return cga_graphics::read_pixel(cga_memory(), x, y);
    case Format::kPlanar: {
      if (x >= kPlanarWidth || y >= kPlanarHeight) return 0;
      const uint32_t planes = planes_.planes_at(uint32_t(y) * kPlanarBytesPerLine + x / 8u);
      const int bit = 7 - (x & 7);
      uint8_t colour = 0;
      for (int p = 0; p < 4; ++p) colour = uint8_t(colour | (((planes >> (8 * p + bit)) & 1) << p));
      return colour;
    }
    case Format::kText:
      break;
  }
  return 0;
}

void EgaAdapter::write_pixel(uint16_t x, uint16_t y, uint8_t colour, bool exclusive_or) {
  touch();
  switch (format()) {
    case Format::kCgaGraphics:
      cga_graphics::write_pixel(cga_memory(), x, y, colour, exclusive_or);
      break;
    case Format::kPlanar: {
      if (x >= kPlanarWidth || y >= kPlanarHeight) return;
      const uint32_t offset = uint32_t(y) * kPlanarBytesPerLine + x / 8u;
      // The pixel's bit in each of the four plane bytes.
      const uint32_t bit = (0x80u >> (x & 7)) * 0x01010101u;
      uint32_t bits = 0;
      for (int p = 0; p < 4; ++p) {
        if (colour & (1 << p)) bits |= 0xFFu << (8 * p);
      }
      bits &= bit;
      const uint32_t old = planes_.planes_at(offset);
      planes_.set_planes_at(offset, exclusive_or ? old ^ bits : (old & ~bit) | bits);
      break;
    }
    case Format::kText:
      break;
  }
}

std::array<uint32_t, 16> EgaAdapter::palette_colours() const {
  const uint8_t enabled = attributes_.get(AttributeController::kColourPlaneEnable) & 0x0F;
  std::array<uint32_t, 16> rgb{};
  for (uint8_t i = 0; i < rgb.size(); ++i) {
    rgb[i] = rgb_of_palette_value(attributes_.get(uint8_t(i & enabled)));
  }
  return rgb;
}

void EgaAdapter::render(Picture& picture) {
  switch (format()) {
    case Format::kText:
      draw_text(picture);
      break;
    case Format::kPlanar:
      draw_planar(picture);
      break;
    case Format::kCgaGraphics: {
      const std::array<uint32_t, 16> rgb = palette_colours();
      cga_graphics::render(cga_memory(), uint32_t(crtc_.start_address()) * 2,
                           {rgb[0], rgb[1], rgb[2], rgb[3]}, picture);
      break;
    }
  }
}

void EgaAdapter::draw_text(Picture& picture) {
  TextScreen screen;
  screen.columns = 80;
  screen.rows = 25;
  gather_text_page(cga_memory(), kTextMemorySize, uint32_t(crtc_.start_address()) * 2, text_.data(),
                   text_.size());
  screen.cells = text_.data();
  screen.cursor = crtc_.cursor();
  screen.colours = palette_colours();
  if (kind_ == AdapterKind::kVga) {
    size_picture(picture, 720, 400);
    render_text(screen, TextCell::k9x16, picture);
  } else {
    size_picture(picture, 640, 350);
    render_text(screen, TextCell::k8x14, picture);
  }
}

void EgaAdapter::draw_planar(Picture& picture) {
  size_picture(picture, kPlanarWidth, kPlanarHeight);
  const std::array<uint32_t, 16> rgb = palette_colours();
  const uint32_t* planes = planes_.data();
  uint32_t* out = picture.pixels.data();
  uint32_t at = crtc_.start_address();
  constexpr uint32_t kWrap = EgaPlanes::kPlaneSize - 1;
  for (int i = 0; i < kPlanarHeight * int(kPlanarBytesPerLine); ++i, ++at) {
    const uint32_t p = planes[at & kWrap];
    const uint64_t pixels = kSpreadByte[p & 0xFF] | kSpreadByte[(p >> 8) & 0xFF] << 1 |
                            kSpreadByte[(p >> 16) & 0xFF] << 2 | kSpreadByte[p >> 24] << 3;
    for (int k = 0; k < 8; ++k) out[k] = rgb[(pixels >> (8 * k)) & 0x0F];
    out += 8;
  }
}

void EgaAdapter::log_unknown_register(const char* unit, uint8_t index) {
  m_.log().write_once(std::string("ega ") + unit, std::string("EGA: write to ") + unit +
                                                      " register " + std::to_string(index) +
                                                      ", which does not exist");
}

void EgaAdapter::log_unknown_port(const char* direction, uint16_t port) {
  const bool read = direction[0] == 'i';
  m_.log().write_once(std::string("ega ") + direction + " " + port_text(port),
                      std::string("EGA: ") + (read ? "read of" : "write to") + " port " +
                          port_text(port) + ", which it does not decode");
}

uint8_t EgaAdapter::port_read(uint16_t port) {
  switch (port) {
    case kAttribute:
      return attributes_.index_value();
    case kAttributeRead:
      return attributes_.data_value();
    case kSequencerIndex:
      return uint8_t(sequencer_.index);
    case kSequencerData:
      return sequencer_.index < kSequencerRegisters ? uint8_t(sequencer_.values[sequencer_.index])
                                                    : uint8_t{0xFF};
    case kGraphicsIndex:
      return uint8_t(graphics_index());
    case kGraphicsData:
      return planes_.register_value(uint8_t(graphics_index()));
    case kInputStatus:
      attributes_.reset_flip_flop();
      retrace_ = !retrace_;
      return retrace_ ? kRetraceBits : 0;
    default:
      log_unknown_port("in", port);
      return 0xFF;
  }
}

void EgaAdapter::port_write(uint16_t port, uint8_t value) {
  touch();
  switch (port) {
    case kAttribute:
      attributes_.port_write(value);
      break;
    // The register files in front of 3C4h/3C5h and 3CEh/3CFh take every
    // index and every write to a register that exists: what reaches the
    // adapter there is a write to one that does not.
    case kSequencerData:
      log_unknown_register("sequencer", uint8_t(sequencer_.index));
      break;
    case kGraphicsData:
      log_unknown_register("graphics controller", uint8_t(graphics_index()));
      break;
    default:
      // 3C1h (a read port) and 3DAh (the feature control, which drives
      // nothing here).
      log_unknown_port("out", port);
      break;
  }
}

}  // namespace pc
