// The graphics services with arguments far outside the screen: coordinates
// at +-32767, offsets up to 0xFFFF, cell rectangles of 0 and 255. Nothing
// outside the planes changes (the host's own far data lies right after
// them), nor video memory outside the picture, and the services end.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "graphics_rig.h"
#include "pc/video/ega.h"
#include "tests/support/text_rig.h"

namespace host_test {
namespace {

// Calls the drawing services with extreme arguments and proves by comparing memory that they write
// only where they may. Each entry of kCases sets up a pen and a position, then makes one service
// call between two snapshots of the host's record, its surroundings and the video memory. Any byte
// that differs must belong to a field the call may change, to the planes if the case allows it, or
// to the visible picture. The whole table runs on three adapters, each with and without the /B
// option.
constexpr int16_t kFar = 32767;

// The register values are passed to the service unchanged. Entries are filled in by position, so a
// new field belongs at the end, with a default.
struct BoundsCase {
  const char* name;
  uint8_t service;
  uint16_t si, cx, bx, di;
  uint16_t pen = 3;                // service 22 selector 1
  uint8_t pen_char = 0;            // service 22 selector 0
  int16_t from_x = 0, from_y = 0;  // the graphics position before the call
  // When true, any changed plane byte fails the case and the text cursor must stay where it was.
  bool planes_kept = true;         // nothing of it lies on the screen
};

// Gives a signed coordinate its 16-bit register form: -32767 becomes 0x8001.
uint16_t w(int v) {
  return uint16_t(int16_t(v));
}
// BH:BL and CH:CL of service 33.
uint16_t pair(uint8_t high, uint8_t low) {
  // For example, pair(40, 25) is 0x2819.
  return uint16_t(high << 8 | low);
}

// Many cases sit just past a limit: x = 320 is one beyond the last pixel, and group 8000 is one
// beyond the last plane byte, 7999. With a pen character the coordinates are cells, columns 1 to
// 40 and rows 0 to 24. So the circle with centre -32767 and radius 32767, which reaches x = 0, may
// draw as pixels but must not as characters, where column 0 is refused.
const BoundsCase kCases[] = {
    {"point_far_right", 5, w(kFar), 0, 0, 0},
    {"point_far_left_below", 5, w(-kFar), 255, 0, 0},
    {"point_minus_1_at_200", 5, 0xFFFF, 200, 0, 0},
    {"point_exclusive_or", 5, w(-kFar), 0, 0, 0, 0x80},
    {"point_background", 5, 320, 199, 0, 0, 0xFFF0},
    {"point_pen_character", 5, w(kFar), 255, 0, 0, 3, '*'},
    {"point_pen_character_column_0", 5, 0, 0, 0, 0, 3, '*'},
    {"line_corner_to_corner", 12, w(kFar), 255, 0, 0, 3, 0, -kFar, -kFar, false},
    {"line_back_across", 12, w(-kFar), 0, 0, 0, 3, 0, kFar, kFar, false},
    {"line_from_far_below", 12, 0, 0, 0, 0, 3, 0, 0, kFar, false},
    {"line_off_the_screen", 12, w(kFar), 255, 0, 0, 3, 0, -kFar, 255},
    {"line_horizontal_across", 12, w(kFar), 100, 0, 0, 0x80, 0, -kFar, 100, false},
    {"line_horizontal_below", 12, w(kFar), 255, 0, 0, 3, 0, -kFar, 255},
    {"line_pen_character", 12, w(kFar), 255, 0, 0, 3, '*', -kFar, 0},
    {"line_pen_character_across_a_row", 12, w(kFar), 10, 0, 0, 3, '*', -kFar, 10, false},
    {"invert_group_8000", 14, 0, 0, 0, 8000},
    {"invert_group_8001", 14, 0, 0, 0, 8001},
    {"invert_group_8000h", 14, 0, 0, 0, 0x8000},
    {"invert_group_ffffh", 14, 0, 0, 0, 0xFFFF},
    {"invert_cells_0_0_255_255", 33, 0, pair(255, 255), pair(0, 0), 0, 3, 0, 0, 0, false},
    {"invert_cells_255_255_255_255", 33, 0, pair(255, 255), pair(255, 255), 0},
    {"invert_cells_0_0_0_0", 33, 0, pair(0, 0), pair(0, 0), 0},
    {"invert_cells_40_25_255_255", 33, 0, pair(255, 255), pair(40, 25), 0, 3, 0, 0, 0, false},
    {"invert_cells_1_255_255_1", 33, 0, pair(255, 1), pair(1, 255), 0},
    {"circle_far_corner_huge", 34, w(kFar), w(kFar), w(kFar), 0},
    {"circle_other_corner_huge", 34, w(-kFar), w(-kFar), w(kFar), 0},
    {"circle_huge_round_the_screen", 34, 160, 100, w(kFar), 0},
    {"circle_huge_touching_the_screen", 34, w(-kFar), 100, w(kFar), 0, 3, 0, 0, 0, false},
    // xc + r is 0: the circle's first point lies on the screen.
    {"circle_negative_radius", 34, w(kFar), 0, w(-kFar), 0, 3, 0, 0, 0, false},
    {"circle_radius_ffffh", 34, w(-kFar), w(kFar), 0xFFFF, 0},
    {"circle_radius_0_far_away", 34, w(-kFar), w(-kFar), 0, 0},
    {"circle_pen_character_huge", 34, w(-kFar), 100, w(kFar), 0, 3, '*'},
    {"point_colour_far", 0, w(-kFar), 255, 0, 0},
    {"pen_character_far", 26, w(-kFar), 255, 0, 0},
    {"pen_character_column_41", 26, 41, 0, 0, 0},
    {"pen_character_row_25", 26, 1, 25, 0, 0},
};

// The bytes a call may change outside the planes: the graphics position,
// the text cursor and its record, `collision`, and on CGA the colour record
// of groups that changed.
struct Snapshot {
  std::vector<uint8_t> around;  // the host's PSP, its record and what follows
  // On EGA the four planes are interleaved: entry i is plane i % 4 at offset i / 4.
  std::vector<uint8_t> video;
};

class GraphicsBoundsTest : public GraphicsRig,
                           public ::testing::WithParamInterface<std::tuple<AdapterSetup, bool>> {
 protected:
  // kBefore is also the index in Snapshot::around at which the host's record begins.
  static constexpr uint32_t kBefore = 256, kAfter = 1024;

  // Turns the host's pointer into an offset from the start of the machine's memory, so that take
  // can step back before the record.
  static uint32_t record_address(pc::Machine& m) {
    return uint32_t(reinterpret_cast<const uint8_t*>(&host_record(m)) - m.memory().bytes());
  }

  static Snapshot take(pc::Machine& m, Screen s) {
    const uint32_t start = record_address(m) - kBefore;
    const uint8_t* at = m.memory().bytes() + start;
    // The inner braces hold a pointer range, which is copied, so later calls cannot alter the
    // snapshot; video starts empty.
    Snapshot shot{{at, at + kBefore + sizeof(host::HostData) + kAfter}, {}};
    if (s == Screen::kEga) {
      const uint32_t* planes = static_cast<pc::EgaAdapter&>(m.video()).planes().data();
      for (uint32_t i = 0; i < pc::EgaPlanes::kPlaneSize; ++i) {
        // Each 32-bit word packs one byte from each plane, plane 0 in the lowest bits.
        for (int p = 0; p < 4; ++p) shot.video.push_back(uint8_t(planes[i] >> (8 * p)));
      }
    } else {
      const uint32_t base = s == Screen::kCga ? 0xB8000 : 0xB0000;
      const uint8_t* video = m.memory().bytes() + base;
      // CGA has two banks of 0x2000 bytes, Hercules four.
      shot.video.assign(video, video + (s == Screen::kCga ? 0x4000 : 0x8000));
    }
    return shot;
  }

  // Whether video byte i lies outside the picture of the MO5 screen.
  static bool outside_picture(Screen s, size_t i) {
    switch (s) {
      case Screen::kEga:
        // The picture is 200 lines of 40 bytes, 8000 offsets in each plane.
        return i / 4 >= 8000;
      case Screen::kCga:
        // A bank holds 100 lines of 80 bytes; its last 192 bytes are never shown.
        return i % 0x2000 >= 8000;
      case Screen::kHercules: {
        const size_t bank = i / 0x2000, in_bank = i % 0x2000;
        const size_t line = in_bank / 90 * 4 + bank, byte = in_bank % 90;
        // The picture is centred: 300 of 348 lines with 24 above and below, 80 of 90 bytes with 5
        // on each side. Bytes from 87 * 90 on belong to no line.
        return in_bank >= 87 * 90 || line < 24 || line > 323 || byte < 5 || byte > 84;
      }
    }
    return false;
  }
};

TEST_P(GraphicsBoundsTest, NothingOutsideThePlanesChanges) {
  const auto& [setup, no_bleed] = GetParam();
  std::vector<std::string> options;
  if (no_bleed) options.push_back("/B");
  run_graphics(setup, options, [&](pc::Machine& m) {
    const host::HostData& h = host_record(m);
    const auto* record = reinterpret_cast<const uint8_t*>(&h);
    // Maps a field of the record to its half-open index range in Snapshot::around.
    auto field = [&](const void* f, size_t size) {
      const size_t at = kBefore + size_t(static_cast<const uint8_t*>(f) - record);
      return std::pair{at, at + size};
    };
    const std::pair<size_t, size_t> planes = field(&h.planes, sizeof h.planes);
    const std::pair<size_t, size_t> may_change[] = {
        field(&h.screen.graphic_x, 2),  field(&h.screen.graphic_y, 2),
        field(&h.screen.cursor_row, 1), field(&h.screen.cursor_column, 1),
        field(&h.screen.collision, 1),  field(&h.cursor, sizeof h.cursor),
    };
    const std::pair<size_t, size_t> cga_record = field(&h.cga_record, sizeof h.cga_record);
    for (const BoundsCase& c : kCases) {
      SCOPED_TRACE(c.name);
      clear_screen();
      draw_circle(160, 100, 60);  // something in the planes to keep
      set_pen(c.pen);
      set_pen_char(c.pen_char);
      set_position(c.from_x, c.from_y);
      const int cursor_row = h.screen.cursor_row, cursor_column = h.screen.cursor_column;
      // Taken after all the setting up, because the pen fields lie in the record and are not among
      // those that may change.
      const Snapshot before = take(m, setup.screen);
      sys::Regs r;
      r.si = c.si;
      r.cx = c.cx;
      r.bx = c.bx;
      r.di = c.di;
      call_service(c.service, r);
      const Snapshot after = take(m, setup.screen);
      // Reset only after the second snapshot, which would otherwise show the change. It must still
      // happen, since the next case draws its circle before setting its own pen character.
      set_pen_char(0);

      // Shared by both loops, so at most four differences are reported for a case.
      int differences = 0;
      for (size_t i = 0; i < before.around.size(); ++i) {
        if (before.around[i] == after.around[i]) continue;
        bool allowed = false;
        if (i >= planes.first && i < planes.second) allowed = !c.planes_kept;
        for (const auto& [from, to] : may_change) allowed = allowed || (i >= from && i < to);
        if (setup.screen == Screen::kCga && i >= cga_record.first && i < cga_record.second) {
          const size_t group = i - cga_record.first;
          // The colour record has one byte per group, which may change only if that group's forme
          // or couleur byte did. In the snapshot, couleur starts 8000 bytes after forme.
          allowed = h.planes.forme[group] != before.around[planes.first + group] ||
                    h.planes.couleur[group] != before.around[planes.first + 8000 + group];
        }
        if (!allowed && ++differences < 5) {
          ADD_FAILURE() << "byte " << i << " of the record changed";
        }
      }
      for (size_t i = 0; i < before.video.size(); ++i) {
        if (before.video[i] != after.video[i] && outside_picture(setup.screen, i) &&
            ++differences < 5) {
          ADD_FAILURE() << "video byte " << i << " outside the picture changed";
        }
      }
      // A refused cell does not move the text cursor.
      if (c.planes_kept) {
        // The general comparison lets the cursor fields change, so they need this check of their
        // own.
        EXPECT_EQ(h.screen.cursor_row, cursor_row);
        EXPECT_EQ(h.screen.cursor_column, cursor_column);
      }
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Adapters, GraphicsBoundsTest,
                         ::testing::Combine(::testing::Values(kEga, kCga, kHercules),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<GraphicsBoundsTest::ParamType>& c) {
                           // Test names must be unique, so the runs with /B get a suffix.
                           return std::string(std::get<0>(c.param).name) +
                                  (std::get<1>(c.param) ? "_b" : "");
                         });

}  // namespace
}  // namespace host_test
