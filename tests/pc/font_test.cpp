// Code page 437 and the text-mode fonts made from the console fonts: facts
// about the glyphs that hold for any faithful PC font.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "pc/video/cp437.h"
#include "pc/video/font_data.h"

namespace {

TEST(CodePage437, KnownCodesShowTheirCharacters) {
  struct Case {
    uint8_t code;
    char32_t unicode;
  };
  const Case cases[] = {
      {0x00, 0x0000}, {0x01, 0x263A}, {0x0D, 0x266A}, {0x1F, 0x25BC}, {0x20, 0x0020},
      {0x41, 0x0041}, {0x7E, 0x007E}, {0x7F, 0x2302}, {0x80, 0x00C7}, {0x82, 0x00E9},
      {0x9E, 0x20A7}, {0xB0, 0x2591}, {0xB3, 0x2502}, {0xC4, 0x2500}, {0xC9, 0x2554},
      {0xDB, 0x2588}, {0xE0, 0x03B1}, {0xE1, 0x00DF}, {0xEC, 0x221E}, {0xFE, 0x25A0},
      {0xFF, 0x00A0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.code));
    EXPECT_EQ(pc::cp437::to_unicode(c.code), c.unicode);
    EXPECT_EQ(pc::cp437::from_unicode(c.unicode), c.code);
  }
}

TEST(CodePage437, EveryCodeComesBackFromItsCharacter) {
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(pc::cp437::from_unicode(pc::cp437::to_unicode(uint8_t(code))), code) << code;
  }
}

TEST(CodePage437, CharactersOutsideItGiveZero) {
  for (char32_t u : {char32_t(0x20AC), char32_t(0x0100), char32_t(0x00A4), char32_t(0x1F600),
                     char32_t(0x0007), char32_t(0x007F), char32_t(0xFFFF), char32_t(0x110000)}) {
    EXPECT_EQ(pc::cp437::from_unicode(u), 0) << std::hex << uint32_t(u);
  }
}

struct FontCase {
  const char* name;
  const uint8_t* table;
  int height;
};

class FontGlyphs : public ::testing::TestWithParam<FontCase> {
 protected:
  std::vector<uint8_t> rows(uint8_t code) const {
    const uint8_t* g = pc::font::glyph(GetParam().table, GetParam().height, code);
    return {g, g + GetParam().height};
  }
  uint8_t row(uint8_t code, int r) const {
    return pc::font::glyph(GetParam().table, GetParam().height, code)[r];
  }
  int height() const { return GetParam().height; }
};

TEST_P(FontGlyphs, BlankCodesAreBlank) {
  for (uint8_t code : {uint8_t(0x00), uint8_t(0x20), uint8_t(0xFF)}) {
    EXPECT_EQ(rows(code), std::vector<uint8_t>(size_t(height()), 0)) << int(code);
  }
}

TEST_P(FontGlyphs, FullBlockLightsEveryDot) {
  EXPECT_EQ(rows(0xDB), std::vector<uint8_t>(size_t(height()), 0xFF));
}

TEST_P(FontGlyphs, HalfBlocksSplitTheCell) {
  // Lower half (DCh) and upper half (DFh) together make the full block,
  // with no dot in both.
  const std::vector<uint8_t> lower = rows(0xDC);
  const std::vector<uint8_t> upper = rows(0xDF);
  for (int r = 0; r < height(); ++r) {
    EXPECT_EQ(lower[size_t(r)] ^ upper[size_t(r)], 0xFF) << r;
  }
  EXPECT_EQ(row(0xDF, 0), 0xFF);
  EXPECT_EQ(row(0xDC, height() - 1), 0xFF);
}

TEST_P(FontGlyphs, HorizontalLineIsOneFullRowNearTheMiddle) {
  EXPECT_EQ(row(0xC4, 0), 0);
  EXPECT_EQ(row(0xC4, height() - 1), 0);
  int full_rows = 0;
  for (int r = height() / 2 - 2; r <= height() / 2 + 1; ++r) full_rows += row(0xC4, r) == 0xFF;
  EXPECT_GE(full_rows, 1);
}

TEST_P(FontGlyphs, VerticalLineRunsThroughEveryRow) {
  // So that it joins the cells above and below.
  EXPECT_NE(row(0xB3, 0), 0);
  for (int r = 1; r < height(); ++r) EXPECT_EQ(row(0xB3, r), row(0xB3, 0)) << r;
}

TEST_P(FontGlyphs, AccentedLetterHasItsAccentAboveTheLetter) {
  const std::vector<uint8_t> e = rows('e');
  const std::vector<uint8_t> e_acute = rows(0x82);
  EXPECT_NE(e, e_acute);
  // Dots in a row where the plain letter has none: the accent.
  int accent_rows = 0;
  for (int r = 0; r < height(); ++r) accent_rows += e[size_t(r)] == 0 && e_acute[size_t(r)] != 0;
  EXPECT_GE(accent_rows, 1);
}

TEST_P(FontGlyphs, AlmostEveryCodeHasAGlyphOfItsOwn) {
  // Only the three blanks (00h, 20h, FFh) may share a glyph; a font that
  // filled codes from a wrong table would repeat many.
  std::set<std::vector<uint8_t>> distinct;
  for (int code = 0; code < 256; ++code) distinct.insert(rows(uint8_t(code)));
  EXPECT_GE(distinct.size(), 254u);
}

std::string font_test_name(const ::testing::TestParamInfo<FontCase>& param_info) {
  return std::string("Font") + param_info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Tables, FontGlyphs,
                         ::testing::Values(FontCase{"8x8", pc::font::k8x8.data(), 8},
                                           FontCase{"8x14", pc::font::k8x14.data(), 14},
                                           FontCase{"8x16", pc::font::k8x16.data(), 16}),
                         font_test_name);

}  // namespace
