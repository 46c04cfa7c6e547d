// Scrolling and clearing the text window on every adapter: the planes, the
// CGA colour record and the picture after the operation, compared with a
// second machine on which the expected planes were drawn group by group.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "host/screen/planes/scroll.h"
#include "host/screen/text/cursor.h"
#include "tests/host/screen_machine.h"
#include "tests/support/case_name.h"

namespace host_test::direct {
namespace {

constexpr int kGroups = 8000;

// What the screen holds, group by group, and the adapter colours each group
// is drawn in.
struct Screen {
  std::vector<uint8_t> forme = std::vector<uint8_t>(kGroups);
  std::vector<uint8_t> couleur = std::vector<uint8_t>(kGroups);
  std::vector<uint8_t> pair = std::vector<uint8_t>(kGroups);  // fg << 4 | bg
};

// Every row differs from every other, and so do the lines inside a row. The
// monochrome set records every group it draws as 3 on 0.
Screen varied_screen(uint16_t adapter, bool monochrome = false) {
  Screen s;
  const int colours = adapter == host::kCga ? 4 : 16;
  for (int i = 0; i < kGroups; ++i) {
    const int row = i / 320;
    s.forme[i] = uint8_t(i * 37 + row * 11 + 1);
    const int fg = (row + 1) % colours;
    const int bg = (row * 3 + i / 40) % colours;
    const auto colours_drawn = uint8_t(fg << 4 | bg);
    // On EGA the couleur byte's MO5 colours are the adapter colours (what the
    // cursor draws with); elsewhere the couleur plane is only data here.
    s.couleur[i] = adapter == host::kEga ? colours_drawn : uint8_t(row << 4 | (i / 40) % 16);
    s.pair[i] = monochrome ? 0x30 : colours_drawn;
  }
  return s;
}

// The screen drawn into the planes and onto the adapter with draw_byte.
void show(ScreenMachine& m, const Screen& screen) {
  m.run([&](host::HostData& h) {
    for (int i = 0; i < kGroups; ++i) {
      h.planes.forme[i] = screen.forme[i];
      h.planes.couleur[i] = screen.couleur[i];
      ops(h).draw_byte(screen.forme[i], uint8_t(screen.pair[i] >> 4), uint8_t(screen.pair[i] & 15),
                       uint16_t(i));
    }
  });
}

// Rows first..last of `from` moved to start at row `to`.
void move_rows(Screen& s, int first, int last, int to) {
  for (int i = first * 320; i < (last + 1) * 320; ++i) {
    const int j = i - (first - to) * 320;
    s.forme[j] = s.forme[i];
    s.couleur[j] = s.couleur[i];
    s.pair[j] = s.pair[i];
  }
}

void clear_rows(Screen& s, int first, int last, uint8_t attribute, uint8_t pair) {
  for (int i = first * 320; i < (last + 1) * 320; ++i) {
    s.forme[i] = 0;
    s.couleur[i] = attribute;
    s.pair[i] = pair;
  }
}

void expect_planes(ScreenMachine& actual, const Screen& expected) {
  const host::HostData& h = actual.data();
  for (int i = 0; i < kGroups; ++i) {
    ASSERT_EQ(h.planes.forme[i], expected.forme[i]) << "forme at " << i;
    ASSERT_EQ(h.planes.couleur[i], expected.couleur[i]) << "couleur at " << i;
    if (actual.adapter().kind == host::kCga) {
      ASSERT_EQ(h.cga_record[i], expected.pair[i]) << "record at " << i;
    }
  }
}

void expect_same_screen(ScreenMachine& actual, const Screen& expected, ScreenMachine& reference) {
  expect_planes(actual, expected);
  const pc::Picture got = actual.picture();
  const pc::Picture want = reference.picture();
  ASSERT_EQ(got.width, want.width);
  ASSERT_EQ(got.height, want.height);
  for (int y = 0; y < got.height; ++y) {
    for (int x = 0; x < got.width; ++x) ASSERT_EQ(got.at(x, y), want.at(x, y)) << x << "," << y;
  }
}

struct ScrollCase {
  Adapter adapter;
  bool smooth;
  bool monochrome;
};

void PrintTo(const ScrollCase& c, std::ostream* os) {
  *os << c.adapter.name << (c.smooth ? " smooth" : " by rows")
      << (c.monochrome ? " monochrome" : "");
}

std::string scroll_case_name(const ::testing::TestParamInfo<ScrollCase>& info) {
  return std::string(info.param.adapter.name) + (info.param.smooth ? "_smooth" : "_by_rows") +
         (info.param.monochrome ? "_monochrome" : "");
}

class TextWindowScroll : public ::testing::TestWithParam<ScrollCase> {
 protected:
  // The colours of the uncovered area: background MO5 colour 1, adapter
  // colour 2 as foreground 3 and background 2 (adapter colour 0 under
  // monochrome, whose record pair is 3 on 0).
  static constexpr uint8_t kAttribute = 0x71;
  uint8_t fill() const { return GetParam().monochrome ? 0 : 2; }
  uint8_t record_pair() const { return GetParam().monochrome ? 0x30 : uint8_t(0x30 | fill()); }
  uint8_t shown_fill() const { return GetParam().adapter.kind == host::kHercules ? 0 : fill(); }

  void set_up(host::HostData& h, int16_t top, int16_t bottom) {
    ScreenMachine::set_text_window(h.screen, top, bottom);
    h.screen.smooth_scroll = GetParam().smooth ? 0xFF : 0x00;
    h.screen.attribute = kAttribute;
    h.screen.mapped_fg = 3;
    h.screen.mapped_bg = 2;
    h.screen.cursor_row = bottom;
    h.screen.cursor_column = 7;
  }

  // The expected screen drawn on a machine of its own.
  ScreenMachine& reference_of(const Screen& expected) {
    reference_ = std::make_unique<ScreenMachine>(GetParam().adapter, GetParam().monochrome);
    show(*reference_, expected);
    return *reference_;
  }

  std::unique_ptr<ScreenMachine> reference_;
};

TEST_P(TextWindowScroll, MovesTheWindowUpOneRowAndClearsItsLastRow) {
  struct Rows {
    int16_t top, bottom;
  };
  for (const Rows rows : {Rows{10, 14}, Rows{0, 24}, Rows{24, 24}, Rows{0, 0}, Rows{3, 20}}) {
    SCOPED_TRACE(testing::Message() << "rows " << rows.top << ".." << rows.bottom);
    ScreenMachine m(GetParam().adapter, GetParam().monochrome);
    Screen screen = varied_screen(GetParam().adapter.kind, GetParam().monochrome);
    show(m, screen);
    m.run([&](host::HostData& h) {
      set_up(h, rows.top, rows.bottom);
      host::scroll_text_window();
    });
    move_rows(screen, rows.top + 1, rows.bottom, rows.top);
    clear_rows(screen, rows.bottom, rows.bottom, kAttribute, record_pair());
    Screen drawn = screen;
    for (int i = rows.bottom * 320; i < (rows.bottom + 1) * 320; ++i) drawn.pair[i] = fill();
    expect_same_screen(m, screen, reference_of(drawn));
    EXPECT_EQ(m.data().screen.cursor_row, rows.bottom);
    EXPECT_EQ(m.data().screen.cursor_column, 7);
    EXPECT_EQ(m.bios_cursor(), std::make_pair(int(rows.bottom), 6));
  }
}

// The cursor is taken off before anything moves and drawn again at its new
// place afterwards: no trace of it scrolls up with the picture.
TEST_P(TextWindowScroll, TheCursorEndsOnlyOnItsNewCell) {
  ScreenMachine m(GetParam().adapter, GetParam().monochrome);
  Screen screen = varied_screen(GetParam().adapter.kind, GetParam().monochrome);
  show(m, screen);
  m.run([&](host::HostData& h) {
    set_up(h, 10, 14);
    host::cursor_on();
    host::scroll_text_window();
  });
  EXPECT_EQ(m.data().screen.cursor_hide_depth, 0);
  move_rows(screen, 11, 14, 10);
  clear_rows(screen, 14, 14, kAttribute, record_pair());
  Screen drawn = screen;
  for (int i = 14 * 320; i < 15 * 320; ++i) drawn.pair[i] = fill();
  ScreenMachine& reference = reference_of(drawn);
  // The bottom line of the cell at row 14, column 7, in the cell's colours:
  // the recorded pair on CGA, the couleur byte's MO5 colours elsewhere.
  const uint16_t cursor = 14 * 320 + 7 * 40 + 6;
  const uint8_t pair = GetParam().adapter.kind == host::kCga ? record_pair() : kAttribute;
  reference.run([&](host::HostData& h) {
    ops(h).draw_overlay_byte(0xFF, uint8_t(pair >> 4), uint8_t(pair & 15), cursor);
  });
  expect_same_screen(m, screen, reference);
}

TEST_P(TextWindowScroll, UncoveredRowShowsTheFillColourWhateverWasThere) {
  ScreenMachine m(GetParam().adapter, GetParam().monochrome);
  show(m, varied_screen(GetParam().adapter.kind, GetParam().monochrome));
  m.run([&](host::HostData& h) {
    set_up(h, 10, 14);
    host::scroll_text_window();
  });
  for (int y = 14 * 8; y < 15 * 8; ++y) {
    for (int x = 0; x < 320; ++x) ASSERT_EQ(m.shown(x, y), shown_fill()) << x << "," << y;
  }
}

TEST_P(TextWindowScroll, PageModeMovesNothingAndSendsTheCursorToTheTop) {
  ScreenMachine m(GetParam().adapter, GetParam().monochrome);
  const Screen screen = varied_screen(GetParam().adapter.kind, GetParam().monochrome);
  show(m, screen);
  const std::vector<uint8_t> video = m.video_memory();
  m.run([&](host::HostData& h) {
    set_up(h, 10, 14);
    h.screen.page_mode = 0xFF;
    host::scroll_text_window();
  });
  expect_planes(m, screen);
  EXPECT_EQ(m.video_memory(), video);
  EXPECT_EQ(m.data().screen.cursor_row, 10);
  EXPECT_EQ(m.data().screen.cursor_column, 7);
  EXPECT_EQ(m.bios_cursor(), std::make_pair(10, 6));
}

TEST_P(TextWindowScroll, ClearWindowClearsItsRowsOnlyAndHomesTheCursor) {
  ScreenMachine m(GetParam().adapter, GetParam().monochrome);
  Screen screen = varied_screen(GetParam().adapter.kind, GetParam().monochrome);
  show(m, screen);
  m.run([&](host::HostData& h) {
    set_up(h, 3, 5);
    host::clear_text_window();
  });
  clear_rows(screen, 3, 5, kAttribute, record_pair());
  Screen drawn = screen;
  for (int i = 3 * 320; i < 6 * 320; ++i) drawn.pair[i] = fill();
  expect_same_screen(m, screen, reference_of(drawn));
  int cleared = 0;
  for (int i = 0; i < kGroups; ++i) cleared += m.data().planes.couleur[i] == kAttribute;
  EXPECT_EQ(cleared, 960);
  EXPECT_EQ(m.data().screen.cursor_row, 3);
  EXPECT_EQ(m.data().screen.cursor_column, 1);
  EXPECT_EQ(m.bios_cursor(), std::make_pair(3, 0));
}

// A window beyond the screen's rows is cut to them; one whose top lies below
// its bottom has no rows and nothing moves.
TEST_P(TextWindowScroll, WindowBoundsOffTheScreenAreCutToIt) {
  ScreenMachine m(GetParam().adapter, GetParam().monochrome);
  Screen screen = varied_screen(GetParam().adapter.kind, GetParam().monochrome);
  show(m, screen);
  m.run([&](host::HostData& h) {
    set_up(h, -3, 40);
    host::scroll_text_window();
  });
  move_rows(screen, 1, 24, 0);
  clear_rows(screen, 24, 24, kAttribute, record_pair());
  Screen drawn = screen;
  for (int i = 24 * 320; i < kGroups; ++i) drawn.pair[i] = fill();
  expect_same_screen(m, screen, reference_of(drawn));
  EXPECT_EQ(m.data().screen.cursor_row, 24);

  const std::vector<uint8_t> video = m.video_memory();
  // Other colours, which would show wherever something were cleared.
  m.run([&](host::HostData& h) {
    struct Rows {
      int16_t top, bottom;
    };
    for (const Rows rows : {Rows{12, 8}, Rows{30, 40}, Rows{-5, -1}}) {
      set_up(h, rows.top, rows.bottom);
      h.screen.attribute = 0x22;
      h.screen.mapped_fg = 1;
      h.screen.mapped_bg = 1;
      host::scroll_text_window();
      host::clear_text_window();
    }
    set_up(h, 30, 40);
    host::scroll_text_window();
  });
  expect_same_screen(m, screen, *reference_);
  EXPECT_EQ(m.video_memory(), video);
  EXPECT_EQ(m.data().screen.cursor_row, 24);
}

std::vector<ScrollCase> scroll_cases() {
  std::vector<ScrollCase> cases;
  for (const Adapter& a : kAdapters) {
    for (const bool smooth : {false, true}) {
      cases.push_back({a, smooth, false});
      if (a.kind != host::kHercules) cases.push_back({a, smooth, true});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Adapters, TextWindowScroll, ::testing::ValuesIn(scroll_cases()),
                         scroll_case_name);

// The smooth scroll's last step leaves exactly what a scroll by rows gives.
class SmoothScroll : public ::testing::TestWithParam<Adapter> {};

TEST_P(SmoothScroll, EndsInThePictureOfAScrollByRows) {
  pc::Picture pictures[2];
  for (const bool smooth : {false, true}) {
    ScreenMachine m(GetParam());
    show(m, varied_screen(GetParam().kind));
    m.run([&](host::HostData& h) {
      ScreenMachine::set_text_window(h.screen, 2, 21);
      h.screen.smooth_scroll = smooth ? 0xFF : 0x00;
      h.screen.mapped_bg = 1;
      host::scroll_text_window();
      host::scroll_text_window();
    });
    pictures[smooth] = m.picture();
  }
  ASSERT_EQ(pictures[1].pixels.size(), pictures[0].pixels.size());
  EXPECT_TRUE(pictures[1].pixels == pictures[0].pixels);
}

INSTANTIATE_TEST_SUITE_P(Adapters, SmoothScroll, ::testing::ValuesIn(kAdapters),
                         test_support::CaseName());

}  // namespace
}  // namespace host_test::direct
