// The dot-matrix printer: where its bit-image dots and text land on the
// sheet, its line spacing on each head, its sheets leaving it at a form feed,
// across the perforation and at the end of the run.
#include "pc/devices/dot_matrix_printer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "pc/video/font_data.h"
#include "tests/support/case_name.h"

namespace {

using test_support::PrintTo;

using pc::DotMatrixPrinter;
using pc::PrintedPage;
using pc::PrintHead;

constexpr int kMargin = 90;  // 1/4 inch: the left margin, and the top of form
constexpr int kColumn = 6;   // 1/60 inch
constexpr int kPin = 5;      // 1/72 inch

using Sheet = std::vector<uint8_t>;

struct Printed {
  std::vector<Sheet> sheets;

  bool ink(size_t sheet, int x, int y) const { return PrintedPage{sheets[sheet].data()}.ink(x, y); }
  // The middle of the dot whose top left pixel is (x, y): no neighbour's
  // disc reaches it.
  bool dot(size_t sheet, int x, int y) const { return ink(sheet, x + 2, y + 2); }
};

Printed print(PrintHead head, const std::vector<uint8_t>& bytes, bool finish = true) {
  Printed out;
  DotMatrixPrinter printer(head, [&](const PrintedPage& p) {
    out.sheets.emplace_back(p.bits, p.bits + size_t{PrintedPage::kStride} * PrintedPage::kHeight);
  });
  for (const uint8_t b : bytes) printer.put(b);
  if (finish) printer.finish();
  return out;
}

std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  for (const uint8_t byte : b) a.push_back(byte);
  return a;
}

std::vector<uint8_t> image(const std::vector<uint8_t>& columns) {
  const std::vector<uint8_t> head = {0x1B, 'K', uint8_t(columns.size()),
                                     uint8_t(columns.size() >> 8)};
  return head + columns;
}

const std::vector<uint8_t> kCrLf = {0x0D, 0x0A};
const std::vector<uint8_t> kFormFeed = {0x0C};

TEST(DotMatrixPrinter, BitImageColumnsPrintTheirDotsTopBitFirst) {
  const std::vector<uint8_t> columns = {0x80, 0x01, 0xA5, 0x00, 0xFF};
  const Printed p = print(PrintHead::k9Pin, image(columns) + kFormFeed);
  ASSERT_EQ(p.sheets.size(), 1u);
  int dots = 0;
  for (size_t j = 0; j < columns.size(); ++j) {
    for (int k = 0; k < 8; ++k) {
      const bool set = (columns[j] & (0x80 >> k)) != 0;
      dots += set ? 1 : 0;
      EXPECT_EQ(p.dot(0, kMargin + int(j) * kColumn, kMargin + k * kPin), set)
          << "column " << j << ", dot " << k;
    }
  }
  // A lone dot (column 0) is a disc: 6 pixels across and down, its corners off.
  const int rows[6] = {4, 6, 6, 6, 6, 4};
  for (int r = 0; r < 6; ++r) {
    int across = 0;
    for (int x = kMargin - 2; x < kMargin + kColumn; ++x) across += p.ink(0, x, kMargin + r);
    EXPECT_EQ(across, rows[r]) << "row " << r << " of a dot";
  }
  EXPECT_FALSE(p.ink(0, kMargin, kMargin - 1));
  EXPECT_FALSE(p.ink(0, kMargin, kMargin + 6));
  EXPECT_EQ(dots, 14);
}

struct Spacing {
  const char* name;
  PrintHead head;
  std::vector<uint8_t> set;
  int band_px;  // how far the second band starts below the first
};

void PrintTo(const Spacing& s, std::ostream* os) {
  *os << s.name;
}

class LineSpacing : public ::testing::TestWithParam<Spacing> {};

TEST_P(LineSpacing, MovesThePaperByItsUnits) {
  const Spacing& s = GetParam();
  const Printed p = print(s.head, s.set + image({0x80}) + kCrLf + image({0x80}) + kFormFeed);
  ASSERT_EQ(p.sheets.size(), 1u);
  EXPECT_TRUE(p.dot(0, kMargin, kMargin));
  EXPECT_TRUE(p.dot(0, kMargin, kMargin + s.band_px));
  for (int y = kMargin + 6; y < kMargin + s.band_px; ++y) {
    ASSERT_FALSE(p.ink(0, kMargin + 2, y)) << "ink at line " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Heads, LineSpacing,
    ::testing::Values(
        // 24/216 inch and 20/180 inch are both 1/9 inch, 40 pixels.
        Spacing{"pins9_esc3_24", PrintHead::k9Pin, {0x1B, '3', 24}, 40},
        Spacing{"pins24_esc3_20", PrintHead::k24Pin, {0x1B, '3', 20}, 40},
        Spacing{"pins24_esc3_24", PrintHead::k24Pin, {0x1B, '3', 24}, 48},
        Spacing{"pins9_esc3_20", PrintHead::k9Pin, {0x1B, '3', 20}, 33},
        Spacing{"pins9_power_on", PrintHead::k9Pin, {}, 60},
        Spacing{"pins24_esc2", PrintHead::k24Pin, {0x1B, '3', 1, 0x1B, '2'}, 60},
        Spacing{"pins9_esc_at", PrintHead::k9Pin, {0x1B, '3', 1, 0x1B, '@'}, 60}),
    test_support::CaseName());

// Eight pins 1/72 inch apart make a band 1/9 inch high: with the line spacing
// that /Q or its absence sends for the head, a column of full bytes is one
// unbroken line; the other head's spacing leaves a gap.
TEST(DotMatrixPrinter, BandsTouchWithTheSpacingOfTheirHead) {
  struct Case {
    PrintHead head;
    uint8_t n;
    bool unbroken;
  };
  for (const Case& c : {Case{PrintHead::k9Pin, 24, true}, Case{PrintHead::k24Pin, 20, true},
                        Case{PrintHead::k24Pin, 24, false}}) {
    std::vector<uint8_t> bytes = {0x1B, '3', c.n};
    for (int band = 0; band < 3; ++band) bytes = bytes + image({0xFF}) + kCrLf;
    const Printed p = print(c.head, bytes);
    bool unbroken = true;
    for (int y = kMargin; y < kMargin + 80 + 6 * kPin; ++y) unbroken &= p.ink(0, kMargin + 2, y);
    EXPECT_EQ(unbroken, c.unbroken) << int(c.n);
  }
}

TEST(DotMatrixPrinter, ASheetLeavesAtEachFormFeedAndTheLastAtTheEnd) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    size_t sheets;
  };
  const Case cases[] = {
      {"nothing", {}, 0},
      {"a dot, not fed out", image({0x80}), 1},
      {"a dot, fed out", image({0x80}) + kFormFeed, 1},
      {"two form feeds", image({0x80}) + kFormFeed + kFormFeed, 2},
      {"only line feeds", {0x0A, 0x0A, 0x0D}, 0},
      {"a dot, then text", image({0x80}) + kFormFeed + std::vector<uint8_t>{'A'}, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(print(PrintHead::k9Pin, c.bytes).sheets.size(), c.sheets) << c.name;
  }
  EXPECT_TRUE(print(PrintHead::k9Pin, image({0x80}), false).sheets.empty())
      << "a sheet stays in the printer until the end";
  // After a form feed the head is back at the margin, at the top of form.
  const Printed p = print(PrintHead::k9Pin, image({0x00, 0x80}) + kFormFeed + image({0x80}));
  EXPECT_TRUE(p.dot(1, kMargin, kMargin));
}

// Continuous paper: a band printed across the perforation goes on at the top
// of the next sheet.
TEST(DotMatrixPrinter, ABandAcrossThePerforationGoesOnOnTheNextSheet) {
  std::vector<uint8_t> bytes = {0x1B, '3', 24};
  // 96 bands of 40 pixels below the top of form: line 3930 of 3960.
  for (int i = 0; i < 96; ++i) bytes.push_back(0x0A);
  const Printed p = print(PrintHead::k9Pin, bytes + image({0xFF}));
  ASSERT_EQ(p.sheets.size(), 2u);
  const int top = kMargin + 96 * 40;
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(p.dot(0, kMargin, top + k * kPin)) << k;
  EXPECT_TRUE(p.dot(1, kMargin, top + 6 * kPin - PrintedPage::kHeight));
  EXPECT_TRUE(p.dot(1, kMargin, top + 7 * kPin - PrintedPage::kHeight));
}

TEST(DotMatrixPrinter, TextPrintsTheFontsGlyphsTenToTheInch) {
  const Printed p = print(PrintHead::k9Pin, {'H', 'i'});
  ASSERT_EQ(p.sheets.size(), 1u);
  for (int ch = 0; ch < 2; ++ch) {
    const uint8_t* glyph = pc::font::glyph(pc::font::k8x8.data(), 8, "Hi"[ch]);
    for (int row = 0; row < 8; ++row) {
      bool any = false;
      for (int c = 0; c < 8; ++c) {
        if ((glyph[row] & (0x80 >> c)) == 0) continue;
        any = true;
        EXPECT_TRUE(p.dot(0, kMargin + ch * 36 + c * 3, kMargin + row * kPin))
            << "Hi"[ch] << " row " << row << " dot " << c;
      }
      if (any) continue;
      for (int x = kMargin + ch * 36; x < kMargin + ch * 36 + 36; ++x) {
        EXPECT_FALSE(p.ink(0, x, kMargin + row * kPin + 2)) << "Hi"[ch] << " row " << row;
      }
    }
  }
}

TEST(DotMatrixPrinter, WhatGoesPastTheEightInchLineIsDropped) {
  const Printed p = print(PrintHead::k9Pin, image(std::vector<uint8_t>(500, 0x80)));
  ASSERT_EQ(p.sheets.size(), 1u);
  EXPECT_TRUE(p.dot(0, kMargin + 479 * kColumn, kMargin));
  for (int x = kMargin + 480 * kColumn; x < PrintedPage::kWidth; ++x) {
    ASSERT_FALSE(p.ink(0, x, kMargin + 2)) << x;
  }
  // The image's bytes are all taken: what follows prints as text again.
  const Printed q = print(PrintHead::k9Pin,
                          image(std::vector<uint8_t>(500, 0)) + kCrLf + std::vector<uint8_t>{'H'});
  EXPECT_TRUE(q.dot(0, kMargin, kMargin + 60));
}

}  // namespace
