// The dot-matrix printer behind a port: it prints the bytes it receives as an
// Epson-style printer does, onto sheets of printed_page.h that it hands out
// as they leave it.
//
// What it understands:
//   CR          the head back to the left margin
//   LF          the paper up by the line spacing (1/6 inch at power-on)
//   FF          the sheet out; the head at the left margin, the next sheet
//               at its top of form
//   ESC 2       line spacing 1/6 inch
//   ESC 3 n     line spacing n/216 inch (9-pin head) or n/180 inch (24-pin)
//   ESC J n     the paper up by n/216 or n/180 inch at once
//   ESC K a b   a + 256 b columns of bit image at 60 per inch follow, a byte
//               each: bit 7 the top dot, the dots 1/72 inch apart
//   ESC @       back to the power-on state (the paper does not move)
//   0x20-0x7E, 0x80-0xFF  text at 10 characters per inch, in the code page
//               437 glyphs of the PC's 8 x 8 font, dots 1/120 inch across
//               and 1/72 inch down; a full line goes on at the next line
// Every other ESC sequence is taken as ESC and one byte and does nothing;
// other control codes do nothing.
//
// Both heads print the 8 dots of a bit-image column 1/72 inch apart, so that
// a band is 1/9 inch high: ESC 3 24 on the 9-pin head and ESC 3 20 on the
// 24-pin head make bands that touch.
//
// The left margin is 1/4 inch from the sheet's left edge, the line 8 inches
// long; the top of form is 1/4 inch below the sheet's top edge. A dot is a
// disc 1/60 inch across. When the paper moves past the end of a sheet the
// sheet comes out and printing goes on on the next one; what a line printed
// across the perforation goes on on the next sheet's top.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "pc/devices/printed_page.h"

namespace pc {

enum class PrintHead : uint8_t { k9Pin, k24Pin };

class DotMatrixPrinter {
 public:
  using PageOut = std::function<void(const PrintedPage&)>;

  DotMatrixPrinter(PrintHead head, PageOut page_out);

  void put(uint8_t byte);
  // The run is over: a sheet with anything printed on it comes out.
  void finish();

 private:
  enum class State : uint8_t { kText, kEscape, kSpacing, kFeed, kImageLow, kImageHigh, kImage };

  void control_or_text(uint8_t byte);
  void escape(uint8_t byte);
  void feed(int64_t units);
  void eject();
  void sheet_out();
  void text(uint8_t code);
  void column(int x_px, uint8_t dots);
  void dot(int x_px, int64_t y_units);
  int units_of(uint8_t n) const;

  PrintHead head_;
  PageOut page_out_;
  State state_ = State::kText;
  // The head, in pixels right of the left margin; the paper, in 1/1080 inch
  // below the sheet's top edge (1/1080 inch is a whole number of every line
  // unit).
  int x_ = 0;
  int64_t y_ = 0;
  int64_t spacing_ = 0;
  uint32_t image_left_ = 0;
  bool used_ = false;  // the sheet has a dot
  // The sheet and, below it, the rows that a line printed across its end
  // puts on the next one; allocated at the first dot.
  std::vector<uint8_t> sheet_;
};

}  // namespace pc
