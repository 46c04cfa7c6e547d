/*
 * Turns a printer's byte stream into dots on a bitmap sheet. Each byte goes through a state
 * machine: text and control codes act at once, while ESC sequences pass through states that
 * collect parameters and image columns. Text and images both end in dot, which draws relative to
 * the head position x_ and the paper position y_. Paper motion hands full sheets to the callback
 * and carries ink below the sheet's end onto the next one.
 */
#include "pc/devices/dot_matrix_printer.h"

#include <algorithm>
#include <cstring>

#include "pc/video/font_data.h"

namespace pc {

namespace {

// Paper motion in 1/1080 inch, three to a pixel.
constexpr int64_t kUnitsPerPixel = 3;
constexpr int64_t kSixthInch = 180;
constexpr int64_t kPinPitch = 15;  // 1/72 inch
constexpr int64_t kTopOfForm = 270;
constexpr int64_t kSheetLength = int64_t{PrintedPage::kHeight} * kUnitsPerPixel;
constexpr int k9PinUnit = 5;   // 1/216 inch
constexpr int k24PinUnit = 6;  // 1/180 inch

// The head across the sheet, in pixels.
constexpr int kLeftMargin = 90;
constexpr int kLineLength = 2880;  // 8 inches
constexpr int kColumnPitch = 6;    // 1/60 inch
constexpr int kTextDotPitch = 3;   // 1/120 inch
constexpr int kCharacterPitch = 36;
constexpr int kGlyphSize = 8;

// A dot: a disc 6 pixels across, its corners off.
constexpr int kDotSize = 6;
// Bit 7 is the leftmost pixel: 78h inks columns 1 to 4, FCh columns 0 to 5.
constexpr uint8_t kDotRows[kDotSize] = {0x78, 0xFC, 0xFC, 0xFC, 0xFC, 0x78};

// A line printed across a sheet's end reaches this far into the next one.
constexpr int kCarriedRows = 64;
// A line starting on the sheet's last unit has its lowest dot row at kHeight + 40, so the carried
// rows hold it whole.
constexpr size_t kSheetBytes = size_t{PrintedPage::kStride} * (PrintedPage::kHeight + kCarriedRows);
constexpr size_t kCarriedOffset = size_t{PrintedPage::kStride} * PrintedPage::kHeight;
constexpr size_t kCarriedBytes = size_t{PrintedPage::kStride} * kCarriedRows;

constexpr uint8_t kCr = 0x0D;
constexpr uint8_t kLf = 0x0A;
constexpr uint8_t kFf = 0x0C;
constexpr uint8_t kEsc = 0x1B;

}  // namespace

DotMatrixPrinter::DotMatrixPrinter(PrintHead head, PageOut page_out)
    : head_(head), page_out_(std::move(page_out)), y_(kTopOfForm), spacing_(kSixthInch) {}

// 24 on the 9-pin head is 24 * 5 = 120 units and 20 on the 24-pin head is 20 * 6 = 120, both eight
// pin pitches.
int DotMatrixPrinter::units_of(uint8_t n) const {
  return n * (head_ == PrintHead::k9Pin ? k9PinUnit : k24PinUnit);
}

void DotMatrixPrinter::put(uint8_t byte) {
  switch (state_) {
    case State::kText:
      control_or_text(byte);
      break;
    case State::kEscape:
      escape(byte);
      break;
    case State::kSpacing:
      spacing_ = units_of(byte);
      state_ = State::kText;
      break;
    case State::kFeed:
      state_ = State::kText;
      feed(units_of(byte));
      break;
    case State::kImageLow:
      image_left_ = byte;
      state_ = State::kImageHigh;
      break;
    case State::kImageHigh:
      image_left_ |= uint32_t{byte} << 8;
      // A zero count must end here: kImage would decrement it past zero and take the following
      // text as image data.
      state_ = image_left_ == 0 ? State::kText : State::kImage;
      break;
    case State::kImage:
      // Columns beyond the line's end are still consumed and counted; only their ink is dropped,
      // in dot.
      column(x_, byte);
      x_ += kColumnPitch;
      if (--image_left_ == 0) state_ = State::kText;
      break;
  }
}

void DotMatrixPrinter::control_or_text(uint8_t byte) {
  switch (byte) {
    case kCr:
      x_ = 0;
      break;
    case kLf:
      feed(spacing_);
      break;
    case kFf:
      eject();
      break;
    case kEsc:
      state_ = State::kEscape;
      break;
    default:
      if ((byte >= 0x20 && byte < 0x7F) || byte >= 0x80) text(byte);
      break;
  }
}

void DotMatrixPrinter::escape(uint8_t byte) {
  // Text is the default next state, so an unknown code ends its sequence here; codes with
  // parameters override it below.
  state_ = State::kText;
  switch (byte) {
    case '2':
      spacing_ = kSixthInch;
      break;
    case '3':
      state_ = State::kSpacing;
      break;
    case 'J':
      state_ = State::kFeed;
      break;
    case 'K':
      state_ = State::kImageLow;
      break;
    case '@':
      spacing_ = kSixthInch;
      x_ = 0;
      break;
    default:
      break;
  }
}

void DotMatrixPrinter::feed(int64_t units) {
  y_ += units;
  // Continuous paper: the next sheet follows the perforation.
  while (y_ >= kSheetLength) {
    sheet_out();
    // The remainder carries over: 180 units fed from 100 above the end leave y_ at 80.
    y_ -= kSheetLength;
  }
}

void DotMatrixPrinter::eject() {
  sheet_out();
  x_ = 0;
  y_ = kTopOfForm;
}

void DotMatrixPrinter::sheet_out() {
  // A form feed may come before any dot, and a blank sheet needs a buffer too.
  if (sheet_.empty()) sheet_.assign(kSheetBytes, 0);
  // The callback runs before the shift below, which overwrites the buffer the page was built from.
  page_out_(PrintedPage{sheet_.data()});
  std::memmove(sheet_.data(), sheet_.data() + kCarriedOffset, kCarriedBytes);
  std::memset(sheet_.data() + kCarriedBytes, 0, sheet_.size() - kCarriedBytes);
  // Everything below the carried rows is now zero, so they alone decide whether the new sheet has
  // ink. This also ends the loop in finish, as a second pass has nothing left to carry.
  used_ = std::any_of(sheet_.begin(), sheet_.begin() + std::ptrdiff_t(kCarriedBytes),
                      [](uint8_t b) { return b != 0; });
}

void DotMatrixPrinter::finish() {
  // A line across the perforation leaves ink on the next sheet too.
  while (used_) sheet_out();
}

void DotMatrixPrinter::text(uint8_t code) {
  // The whole cell must fit: 80 cells of 36 pixels fill the 2880-pixel line, and the 81st
  // character wraps first.
  if (x_ + kCharacterPitch > kLineLength) {
    x_ = 0;
    feed(spacing_);
  }
  const uint8_t* glyph = font::glyph(font::k8x8.data(), kGlyphSize, code);
  for (int row = 0; row < kGlyphSize; ++row) {
    for (int c = 0; c < kGlyphSize; ++c) {
      if ((glyph[row] & (0x80 >> c)) != 0) dot(x_ + c * kTextDotPitch, y_ + row * kPinPitch);
    }
  }
  x_ += kCharacterPitch;
}

void DotMatrixPrinter::column(int x_px, uint8_t dots) {
  for (int k = 0; k < 8; ++k) {
    if ((dots & (0x80 >> k)) != 0) dot(x_px, y_ + k * kPinPitch);
  }
}

void DotMatrixPrinter::dot(int x_px, int64_t y_units) {
  // Beyond the end of the line the printer drops what it is sent.
  if (x_px + kDotSize > kLineLength) return;
  if (sheet_.empty()) sheet_.assign(kSheetBytes, 0);
  used_ = true;
  const int left = kLeftMargin + x_px;
  // Adding 1 rounds to the nearest pixel: 271 units give row 90, 272 give row 91.
  const int top = int((y_units + 1) / kUnitsPerPixel);
  for (int r = 0; r < kDotSize; ++r) {
    const int y = top + r;
    if (y >= PrintedPage::kHeight + kCarriedRows) break;
    for (int c = 0; c < kDotSize; ++c) {
      if ((kDotRows[r] & (0x80 >> c)) == 0) continue;
      const int x = left + c;
      // OR keeps the ink of overlapping dots, as glyph dots are 6 pixels wide but 3 apart.
      sheet_[size_t(y) * PrintedPage::kStride + size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
    }
  }
}

}  // namespace pc
