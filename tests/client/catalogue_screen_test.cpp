// The catalogue's picture on each adapter, as the user first sees it, and
// its clearing on Escape.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue_view.h"
#include "client/catalogue/icon_glyphs.h"
#include "client_rig.h"
#include "host/base/host_state.h"
#include "tests/support/case_name.h"

namespace client_test {
namespace {

using host_test::AdapterSetup;
using host_test::Screen;

// What the host showed when the catalogue first waited for a key.
struct FirstPicture {
  host::Planes planes;
  pc::Picture picture;
  ScreenText text;
};

class CatalogueScreen : public ClientRig, public ::testing::WithParamInterface<AdapterSetup> {
 protected:
  // Runs the catalogue to its first wait for a key, then Escape.
  void run_to_first_wait() {
    on_key_wait_ = [this](int n) {
      if (n != 0) return;
      first_.planes = host_test::host_record(machine()).planes;
      first_.picture = picture();
      first_.text = screen_text();
    };
    script("sync\nkey Esc\n");
    ASSERT_EQ(run_catalogue(GetParam()), 0) << err_;
  }
  bool hercules() const { return GetParam().screen == Screen::kHercules; }

  FirstPicture first_;
};

// The text of `cells` cells from (row, column), as recognition reads it.
std::string cells_text(const ScreenText& text, int row, int column, int cells) {
  const std::string& r = text.at(size_t(row));
  size_t at = 0;
  for (int c = 0; c < column; ++c) at += r[at] == '\x16' ? 3 : 1;
  size_t end = at;
  for (int c = 0; c < cells && end < r.size(); ++c) end += r[end] == '\x16' ? 3 : 1;
  return r.substr(at, end - at);
}

TEST_P(CatalogueScreen, TitlesStandInTheirPlaces) {
  run_to_first_wait();
  // Hercules shows inverse text with its pixels inverted, which recognition
  // does not take back; the highlighted entry 0 is read on the others.
  for (int i = hercules() ? 1 : 0; i < 14; ++i) {
    const std::string title = kExpectedEntries[i].title;
    EXPECT_EQ(cells_text(first_.text, title_row(i), title_column(i), cells_of(title)), title)
        << "entry " << i;
  }
  // Nothing else on the title rows but the icons.
  for (int i = 0; i < 14; ++i) {
    const int after = title_column(i) + cells_of(kExpectedEntries[i].title);
    const int until = i % 2 == 0 ? 20 : 40;
    EXPECT_EQ(cells_text(first_.text, title_row(i), after, until - after),
              std::string(size_t(until - after), ' '))
        << "after entry " << i;
  }
}

TEST_P(CatalogueScreen, HeadingOnRowZeroInColour4On6) {
  run_to_first_wait();
  const std::string heading = "   CATALOGUE DU DISQUE:   ";
  if (!hercules()) {
    EXPECT_EQ(cells_text(first_.text, 0, 8, 26), heading);
  }
  for (int c = 8; c < 8 + 26; ++c) {
    EXPECT_EQ(first_.planes.couleur[cell_offset(0, c, 7)], couleur_of(4, 6)) << "column " << c;
  }
  EXPECT_EQ(first_.planes.couleur[cell_offset(0, 7, 7)], couleur_of(6, 0));
  // A space of the heading: all background.
  const Screen s = GetParam().screen;
  const uint16_t space = cell_offset(0, 8, 3);
  EXPECT_TRUE(host_test::shows_group(first_.picture, s, space, first_.planes.forme[space],
                                     adapter_colour(s, 4), adapter_colour(s, 6)));
  if (!hercules()) {
    EXPECT_EQ(first_.planes.forme[space], 0);
  }
}

TEST_P(CatalogueScreen, IconsShowTheirGlyphsInTheirColours) {
  run_to_first_wait();
  const Screen s = GetParam().screen;
  for (int i = 0; i < 14; ++i) {
    const ExpectedEntry& e = kExpectedEntries[i];
    for (int quarter = 0; quarter < 4; ++quarter) {
      const int row = icon_row(i) + quarter / 2;
      const int column = icon_column(i) + quarter % 2;
      const uint8_t* glyph = client::kIconGlyphs[4 * i + quarter];
      for (int line = 0; line < 8; ++line) {
        const uint16_t at = cell_offset(row, column, line);
        ASSERT_EQ(first_.planes.forme[at], glyph[line])
            << "entry " << i << " quarter " << quarter << " line " << line;
        ASSERT_EQ(first_.planes.couleur[at], couleur_of(e.icon_fg, e.icon_bg));
        ASSERT_TRUE(host_test::shows_group(first_.picture, s, at, glyph[line],
                                           adapter_colour(s, e.icon_fg),
                                           adapter_colour(s, e.icon_bg)))
            << "entry " << i << " quarter " << quarter << " line " << line;
      }
    }
  }
}

// The mazes of entries 0 to 2 and the domino of entry 13, as drawn: glyph
// rows checked against the shapes the catalogue is to give them.
TEST_P(CatalogueScreen, IconGlyphShapes) {
  run_to_first_wait();
  struct Shape {
    int glyph;
    uint8_t rows[8];
  };
  const Shape kShapes[] = {
      {0, {0x00, 0x47, 0x44, 0x44, 0x44, 0x47, 0x40, 0x40}},
      {3, {0x8E, 0x82, 0x82, 0x02, 0x22, 0x22, 0xEA, 0x08}},
      {7, {0x9E, 0x82, 0x02, 0x22, 0x7A, 0x22, 0x80, 0x00}},
      {11, {0x02, 0x02, 0x02, 0x02, 0x02, 0x1A, 0x98, 0x00}},
      {46, {0xE1, 0xDC, 0xAB, 0xD5, 0xAA, 0x75, 0x1E, 0x03}},
      {52, {0x00, 0x60, 0x60, 0x00, 0x60, 0x60, 0x00, 0x61}},
      {55, {0x86, 0x00, 0x30, 0x30, 0x00, 0x86, 0x86, 0x00}},
  };
  for (const Shape& shape : kShapes) {
    const int i = shape.glyph / 4;
    const int quarter = shape.glyph % 4;
    for (int line = 0; line < 8; ++line) {
      EXPECT_EQ(
          first_.planes
              .forme[cell_offset(icon_row(i) + quarter / 2, icon_column(i) + quarter % 2, line)],
          shape.rows[line])
          << "glyph " << shape.glyph << " line " << line;
    }
  }
}

TEST_P(CatalogueScreen, EntryZeroIsHighlighted) {
  run_to_first_wait();
  EXPECT_EQ(highlighted_entries(first_.planes), std::vector<int>{0});
  const Screen s = GetParam().screen;
  for (int c = 0; c < cells_of(kExpectedEntries[1].title); ++c) {
    EXPECT_EQ(first_.planes.couleur[cell_offset(title_row(1), title_column(1) + c, 7)],
              kPlainTitle);
  }
  // The highlight shows in the picture: a space of "Torv. plontane" in
  // colour 6 (its background now), a letter's lit pixels in colour 0.
  const uint16_t space = cell_offset(title_row(0), title_column(0) + 5, 4);
  EXPECT_TRUE(host_test::shows_group(first_.picture, s, space, first_.planes.forme[space],
                                     adapter_colour(s, 0), adapter_colour(s, 6)));
  const uint16_t letter = cell_offset(title_row(0), title_column(0), 2);
  EXPECT_TRUE(host_test::shows_group(first_.picture, s, letter, first_.planes.forme[letter],
                                     adapter_colour(s, 0), adapter_colour(s, 6)));
}

TEST_P(CatalogueScreen, BottomLineFillsRow23WithKeyNamesInInverse) {
  run_to_first_wait();
  struct Piece {
    const char* text;
    uint8_t couleur;
  };
  const Piece kPieces[] = {
      {"CHOIX:", couleur_of(7, 0)},          {"ENT", couleur_of(0, 7)},
      {"  OPTION SUIV.:", couleur_of(3, 0)}, {" ESPACE ", couleur_of(0, 3)},
      {" FIN:", couleur_of(6, 0)},           {"ESC", couleur_of(0, 6)},
  };
  int column = 0;
  for (const Piece& p : kPieces) {
    const int n = int(std::string(p.text).size());
    const bool inverse = p.couleur == couleur_of(0, 7) || p.couleur == couleur_of(0, 3) ||
                         p.couleur == couleur_of(0, 6);
    if (!hercules() || !inverse) {
      EXPECT_EQ(cells_text(first_.text, 23, column, n), p.text);
    }
    for (int c = column; c < column + n; ++c) {
      EXPECT_EQ(first_.planes.couleur[cell_offset(23, c, 0)], p.couleur)
          << p.text << " at column " << c;
    }
    column += n;
  }
  EXPECT_EQ(column, 40);
  // Nothing scrolled: the heading is still on row 0 and row 24 is empty.
  EXPECT_EQ(first_.planes.couleur[cell_offset(0, 8, 0)], couleur_of(4, 6));
  EXPECT_EQ(cells_text(first_.text, 24, 0, 40), std::string(40, ' '));
}

TEST_P(CatalogueScreen, EscapeClearsIn6On0BeforeLeavingGraphics) {
  host::Planes at_leave{};
  pc::Picture picture_at_leave;
  on_service_ = [&](const sys::Regs& r) {
    if (r.ah() != 29) return;
    at_leave = host_test::host_record(machine()).planes;
    picture_at_leave = picture();
  };
  script("sync\nkey Esc\n");
  ASSERT_EQ(run_catalogue(GetParam()), 0) << err_;
  EXPECT_EQ(client_result_.code, 0);
  for (uint16_t at = 0; at < 8000; ++at) {
    ASSERT_EQ(at_leave.forme[at], 0) << at;
    ASSERT_EQ(at_leave.couleur[at], couleur_of(6, 0)) << at;
  }
  const Screen s = GetParam().screen;
  for (uint16_t at = 0; at < 8000; at = uint16_t(at + 97)) {
    ASSERT_TRUE(host_test::shows_group(picture_at_leave, s, at, 0, adapter_colour(s, 6),
                                       adapter_colour(s, 0)));
  }
  // The clear is the last thing written: 1B 46, 1B 50, 1B 20 60, 0C.
  const std::vector<uint8_t> bytes = recorder_.channel_bytes();
  const std::vector<uint8_t> clear = {0x1B, 0x46, 0x1B, 0x50, 0x1B, 0x20, 0x60, 0x0C};
  ASSERT_GE(bytes.size(), clear.size());
  EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 8, bytes.end()), clear);
  EXPECT_EQ(recorder_.service_calls().back().in.ax, 0x1D00);
}

INSTANTIATE_TEST_SUITE_P(Adapters, CatalogueScreen,
                         ::testing::Values(host_test::kVga, host_test::kEga, host_test::kCga,
                                           host_test::kHercules),
                         test_support::CaseName());

using CatalogueStream = ClientRig;

std::vector<uint8_t> bytes_of(std::initializer_list<std::vector<uint8_t>> pieces) {
  std::vector<uint8_t> all;
  for (const auto& p : pieces) all.insert(all.end(), p.begin(), p.end());
  return all;
}
std::vector<uint8_t> text(const std::string& s) {
  return {s.begin(), s.end()};
}

TEST_F(CatalogueStream, StartsWithTheHeadingThenDefinesTheGlyphsBeforeTheEntries) {
  script("sync\nkey Esc\n");
  ASSERT_EQ(run_catalogue(), 0) << err_;
  const std::vector<uint8_t> heading = bytes_of({
      {0x1B, 0x46, 0x1B, 0x50, 0x1B, 0x20, 0x60, 0x0C},  // 6 on 0, border 0, clear
      {0x1F, 0x40, 0x49, 0x14},                          // row 0, column 8, cursor off
      {0x1B, 0x70},                                      // normal size
      {0x1B, 0x46, 0x1B, 0x54, 0x1B, 0x7B},              // 6 on 4, inverse
      text("   CATALOGUE DU DISQUE:   "),
      {0x0D, 0x0A},
      {0x1B, 0x46, 0x1B, 0x50, 0x1B, 0x7B},
  });
  const std::vector<uint8_t> bytes = recorder_.channel_bytes();
  ASSERT_GE(bytes.size(), heading.size());
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(heading.size())), heading);

  // The sixty glyphs are defined after the heading, before the first icon,
  // with nothing written while the host holds the null table.
  size_t written = 0;
  int table_calls = 0;
  size_t written_at_first_table_call = 0;
  for (const Event& e : recorder_.events()) {
    if (e.kind == EventKind::kChannelWrite) {
      written += e.bytes.size();
      EXPECT_EQ(table_calls % 2, 0) << "a write between the two calls of one glyph";
    }
    if (e.kind == EventKind::kService && e.in.ah() == 15) {
      if (table_calls == 0) written_at_first_table_call = written;
      ++table_calls;
    }
  }
  EXPECT_EQ(table_calls, 120);
  EXPECT_EQ(written_at_first_table_call, heading.size());
}

}  // namespace
}  // namespace client_test
