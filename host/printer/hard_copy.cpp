/*
 * Sends the forme plane to the printer byte by byte. The service hands its AL to hard_copy, which
 * sets the band width in the shared printer record; print_screen then walks the byte columns from
 * left to right, and band sends one strip at a time. A nonzero result from a send climbs straight
 * back through these levels and ends up in the service's AL.
 */
#include "host/printer/hard_copy.h"

#include "api/bios_printer.h"
#include "api/host_services.h"
#include "host/base/doubled_bits.h"
#include "host/base/host_state.h"
#include "host/base/screen_geometry.h"
#include "host/printer/printer.h"

namespace host {

namespace {

constexpr uint8_t kPrinted = 0;
constexpr uint8_t kNotReady = api::kHardCopyNotReady;
constexpr uint8_t kReady = api::kPrinterNotBusy | api::kPrinterSelected;

constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kCr = 0x0D;
constexpr uint8_t kLf = 0x0A;
constexpr uint8_t kFormFeed = 0x0C;
constexpr uint8_t kLineSpacing = '3';
constexpr uint8_t kStandardSpacing = '2';
constexpr uint8_t kBitImage = 'K';

constexpr uint16_t kSingleColumns = kScreenHeight;
constexpr uint16_t kDoubleColumns = 2 * kScreenHeight;

// Which pixels of a byte a band prints.
enum class Band : uint8_t { kWhole, kLeftHalf, kRightHalf };

// Each send gives 0 or the result that stops the print, which every caller
// passes straight back: nothing more is sent once the printer failed.
uint8_t send_all(const uint8_t* bytes, uint8_t count) {
  for (uint8_t i = 0; i < count; ++i) {
    if (const uint8_t stop = send_byte(bytes[i])) return stop;
  }
  return kPrinted;
}

// The head announces a column count, and exactly that many data bytes must follow: 200 lines give
// 200 bytes, or 400 when each is sent twice. With fewer, the printer would take the CR and LF as
// dots.
uint8_t band(const PrinterState& p, const uint8_t* forme, uint8_t column, Band half) {
  const uint8_t head[] = {kEsc, kBitImage, p.columns_low, p.columns_high};
  if (const uint8_t stop = send_all(head, sizeof head)) return stop;
  for (uint16_t line = kScreenHeight; line-- > 0;) {
    const uint8_t pixels = forme[line * kBytesPerLine + column];
    if (half == Band::kWhole) {
      if (const uint8_t stop = send_byte(pixels)) return stop;
      continue;
    }
    // Pixels A0h double to CC00h: the left band sends CCh and the right band 00h, each twice to
    // double the other direction.
    const uint16_t doubled = kDoubledBits.of[pixels];
    const uint8_t dots = half == Band::kLeftHalf ? uint8_t(doubled >> 8) : uint8_t(doubled);
    const uint8_t twice[] = {dots, dots};
    if (const uint8_t stop = send_all(twice, sizeof twice)) return stop;
  }
  const uint8_t line_end[] = {kCr, kLf};
  return send_all(line_end, sizeof line_end);
}

uint8_t print_screen(const PrinterState& p, const uint8_t* forme, uint8_t line_setting) {
  const uint8_t spacing[] = {kEsc, kLineSpacing, line_setting};
  if (const uint8_t stop = send_all(spacing, sizeof spacing)) return stop;
  for (uint8_t column = 0; column < kBytesPerLine; ++column) {
    if (p.double_size == 0) {
      if (const uint8_t stop = band(p, forme, column, Band::kWhole)) return stop;
    } else {
      if (const uint8_t stop = band(p, forme, column, Band::kLeftHalf)) return stop;
      if (const uint8_t stop = band(p, forme, column, Band::kRightHalf)) return stop;
    }
  }
  const uint8_t end[] = {kEsc, kStandardSpacing, kFormFeed};
  return send_all(end, sizeof end);
}

}  // namespace

uint8_t hard_copy(uint8_t double_size) {
  HostData& h = state();
  PrinterState& p = h.printer;
  if (p.printing != 0x00) return kNotReady;
  // Only these two bits are asked for; an error bit beside them passes here and stops the print at
  // its first byte.
  if ((printer_status() & kReady) != kReady) return kNotReady;
  p.double_size = double_size;
  const uint16_t columns = double_size == 0 ? kSingleColumns : kDoubleColumns;
  // 400 is 0190h, so low 90h and high 01h; 200 is 00C8h.
  p.columns_low = uint8_t(columns);
  p.columns_high = uint8_t(columns >> 8);
  p.printing = 0xFF;
  const uint8_t result =
      print_screen(p, h.planes.forme, uint8_t(h.shell.options.printer_line_setting));
  // Cleared after a failed print too, or later hard copies would be refused.
  p.printing = 0x00;
  return result;
}

void service_hard_copy(sys::Regs& frame) {
  frame.al() = hard_copy(frame.al());
  frame.ah() = 0;
}

}  // namespace host
