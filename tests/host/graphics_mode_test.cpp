// Entering and leaving graphics mode (services 10 and 29): the adapter's
// mode and picture, the screen state service 10 leaves, the palettes, and
// the system interrupt hooks with their vectors.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "pc/video/ega.h"
#include "pc/video/ega_planes.h"
#include "tests/support/case_name.h"
#include "tests/support/screen_rig.h"

namespace host_test {
namespace {

class GraphicsModeTest : public ScreenRig, public ::testing::WithParamInterface<AdapterSetup> {};

TEST_P(GraphicsModeTest, Service10SetsTheAdapterGraphicsModeAndReturnsItsKind) {
  const AdapterSetup& setup = GetParam();
  run_client(setup, [&](pc::Machine& m) {
    const uint8_t startup = bios_mode(m);
    EXPECT_EQ(enter_graphics().al(), setup.mode);
    const pc::Picture p = picture_of(m);
    if (setup.screen == Screen::kHercules) {
      EXPECT_EQ(p.width, 720);
      EXPECT_EQ(p.height, 348);
      EXPECT_EQ(bios_mode(m), startup) << "Hercules graphics is set up without the BIOS";
    } else {
      EXPECT_EQ(p.width, 320);
      EXPECT_EQ(p.height, 200);
      EXPECT_EQ(bios_mode(m), setup.mode == 4 ? 4 : 0x0D);
    }
    leave_graphics();
    EXPECT_EQ(bios_mode(m), startup);
    const pc::Picture text = picture_of(m);
    EXPECT_FALSE(text.width == p.width && text.height == p.height) << "text mode is back";
  });
}

// With the default colours (3 on 0) the screen is empty in MO5 colour 0 and
// only the cursor's line shows, at row 0, column 1, on the cell's line 7.
TEST_P(GraphicsModeTest, Service10LeavesAnEmptyScreenInTheDefaultColours) {
  const AdapterSetup& setup = GetParam();
  run_client(setup, [&](pc::Machine& m) {
    // Leave something in the planes first: service 10 must clear it.
    enter_graphics();
    write_forme(1234, 0xFF);
    write_couleur(1234, 0x9F);
    enter_graphics();

    const host::HostData& h = host_record(m);
    int forme_set = 0, couleur_other = 0;
    for (int i = 0; i < 8000; ++i) {
      forme_set += h.planes.forme[i] != 0;
      couleur_other += h.planes.couleur[i] != 0x30;
    }
    EXPECT_EQ(forme_set, 0);
    EXPECT_EQ(couleur_other, 0);
    for (uint16_t offset : {0, 1234, 7999}) {
      EXPECT_EQ(read_forme(offset), 0) << offset;
      EXPECT_EQ(read_couleur(offset), 0x30) << offset;
    }
    const host::ScreenState& s = h.screen;
    EXPECT_EQ(s.cursor_row, 0);
    EXPECT_EQ(s.cursor_column, 1);
    EXPECT_EQ(s.cursor_line, 7);
    EXPECT_EQ(s.cursor_enabled, 0xFF);
    EXPECT_EQ(s.cursor_hide_depth, 0);
    EXPECT_EQ(s.attribute, 0x30);
    EXPECT_EQ(s.fg_colour, 3);
    EXPECT_EQ(s.bg_colour, 0);
    EXPECT_EQ(s.text_window_top, 0);
    EXPECT_EQ(s.text_window_bottom, 24);
    EXPECT_EQ(s.text_window_start, 0);
    EXPECT_EQ(s.text_window_end, 8000);

    const pc::Picture p = picture_of(m);
    const uint8_t cursor_fg = 3;  // MO5 colour 3 is adapter colour 3 on CGA as well
    int wrong = 0;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        const bool cursor = y == 7 && x < 8;
        wrong +=
            mo5_pixel(p, setup.screen, x, y) != adapter_rgb(setup.screen, cursor ? cursor_fg : 0);
      }
    }
    EXPECT_EQ(wrong, 0);
  });
}

INSTANTIATE_TEST_SUITE_P(Adapters, GraphicsModeTest,
                         ::testing::Values(kCga, kEga, kVga, kVgaAsCga, kHercules),
                         test_support::CaseName());

class GraphicsModeRig : public ScreenRig {};

// The vectors service 10 may change, INT 61h included for the final restore.
constexpr std::array<uint8_t, 6> kWatched = {0x05, 0x10, 0x1C, 0x21, 0x60, 0x61};

std::array<sys::FarPtr, 6> watched_vectors(pc::Machine& m) {
  std::array<sys::FarPtr, 6> v;
  for (size_t i = 0; i < kWatched.size(); ++i) v[i] = m.vector(kWatched[i]);
  return v;
}

struct HookStep {
  int service;  // 10 or 29
  uint8_t al;
  bool hooks_in;  // INT 5, 10h and 1Ch hooked afterwards
  bool dos_in;    // INT 21h hooked afterwards
};

struct HookSequence {
  const char* name;
  std::vector<HookStep> steps;
};

TEST_F(GraphicsModeRig, TheDosHookComesOnlyWithTheFirstService10AndEveryVectorComesBack) {
  const std::vector<HookSequence> sequences = {
      {"10(1) 29", {{10, 1, true, true}, {29, 0, false, false}}},
      {"10(1) 10(0) 29", {{10, 1, true, true}, {10, 0, true, true}, {29, 0, false, false}}},
      {"10(0) 10(1) 29", {{10, 0, true, false}, {10, 1, true, false}, {29, 0, false, false}}},
      {"10(2) 29 10(1) 29",
       {{10, 2, true, false}, {29, 0, false, false}, {10, 1, true, true}, {29, 0, false, false}}},
      {"29 29", {{29, 0, false, false}, {29, 0, false, false}}},
  };
  for (const HookSequence& seq : sequences) {
    SCOPED_TRACE(seq.name);
    run_client(kEga, [&](pc::Machine& m) {
      const auto before = watched_vectors(m);
      for (size_t n = 0; n < seq.steps.size(); ++n) {
        const HookStep& step = seq.steps[n];
        SCOPED_TRACE("step " + std::to_string(n));
        if (step.service == 10) {
          enter_graphics(step.al);
        } else {
          leave_graphics();
        }
        const auto now = watched_vectors(m);
        for (size_t i = 0; i < 3; ++i) {
          EXPECT_EQ(now[i] == before[i], !step.hooks_in) << "INT " << int(kWatched[i]);
        }
        EXPECT_EQ(now[3] == before[3], !step.dos_in) << "INT 21h";
        // INT 60h reaches DOS while the DOS hook is in.
        EXPECT_TRUE(now[4] == (step.dos_in ? before[3] : before[4])) << "INT 60h";
        EXPECT_TRUE(now[5] == before[5]) << "INT 61h is the dispatcher throughout";
        EXPECT_EQ(host_record(m).shell.graphics_active, step.hooks_in ? 0xFF : 0x00);
      }
    });
  }
}

// A client's own INT 10h handler that calls service 10 or 29 while the
// host's service 10 or 29 calls the BIOS through it: the nested call is
// refused, changing nothing (its registers come back as they went in), and
// the outer one hooks and unhooks once. The handler stops nesting after a
// few levels, so that a host that lets it in fails here instead of
// recursing until its stack runs out.
struct NestingClient {
  static inline sys::FarPtr previous;
  static inline uint8_t nested_service = 0;
  static inline int depth = 0;
  static inline int nested_calls = 0;
  static inline bool registers_kept = true;
  static SYS_INTERRUPT_HANDLER(video_handler) {
    if (nested_service != 0 && depth < 3) {
      ++depth;
      ++nested_calls;
      sys::Regs r;
      r.ah() = nested_service;
      r.al() = 0x5A;
      r.bx = 0x1234;
      const sys::Regs in = r;
      sys::int86(0x61, r);
      registers_kept = registers_kept && r.ax == in.ax && r.bx == in.bx;
      --depth;
    }
    sys::call_interrupt_handler(previous, frame);
  }
};

TEST_F(GraphicsModeRig, Service10Or29CalledFromInsideEitherIsRefused) {
  struct Case {
    const char* name;
    int outer;  // 10 or 29
    uint8_t nested;
  };
  const Case cases[] = {
      {"10 inside 10", 10, 10},
      {"29 inside 10", 10, 29},
      {"10 inside 29", 29, 10},
      {"29 inside 29", 29, 29},
  };
  for (const AdapterSetup& setup : {kCga, kEga, kHercules}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(setup.name) + ": " + c.name);
      run_client(setup, [&](pc::Machine& m) {
        NestingClient::previous = m.vector(0x10);
        NestingClient::nested_service = 0;
        NestingClient::depth = 0;
        NestingClient::nested_calls = 0;
        NestingClient::registers_kept = true;
        const sys::FarPtr mine = sys::entry_address(&NestingClient::video_handler);
        m.set_vector(0x10, mine);
        if (c.outer == 29) enter_graphics();
        const auto before = watched_vectors(m);
        const uint8_t active = host_record(m).shell.graphics_active;
        NestingClient::nested_service = c.nested;
        if (c.outer == 10) {
          EXPECT_EQ(enter_graphics().al(), setup.mode);
        } else {
          leave_graphics();
        }
        NestingClient::nested_service = 0;
        EXPECT_GT(NestingClient::nested_calls, 0) << "the host called INT 10h";
        EXPECT_TRUE(NestingClient::registers_kept);
        const host::HostData& h = host_record(m);
        EXPECT_EQ(h.shell.graphics_active, uint8_t(~active));
        if (c.outer == 10) {
          // Hooked once: the host's hook leads to the client's handler.
          EXPECT_TRUE(h.hooks.previous_int10 == mine);
          leave_graphics();
        } else {
          EXPECT_FALSE(before[1] == mine);
        }
        EXPECT_TRUE(m.vector(0x10) == mine) << "the client's handler is back";
        m.set_vector(0x10, NestingClient::previous);
      });
    }
  }
}

// The hooks pass DOS and BIOS calls on: DOS through INT 60h, the BIOS
// through the saved vector.
TEST_F(GraphicsModeRig, CallsPassThroughTheHooks) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics(1);
    sys::Regs r;
    r.ax = 0x3000;  // DOS version
    sys::int86(0x21, r);
    EXPECT_NE(r.al(), 0);
    r = sys::Regs{};
    r.ah() = 0x0F;  // video mode
    sys::int86(0x10, r);
    EXPECT_EQ(r.al(), 0x0D);
    // A failing DOS call brings its carry back through the hook.
    r = sys::Regs{};
    r.ah() = 0x3E;  // close a handle that is not open
    r.bx = 99;
    sys::int86(0x21, r);
    EXPECT_TRUE(r.carry());
    EXPECT_TRUE(m.interrupt_flag()) << "the caller's interrupt flag survives the DOS hook";
  });
}

TEST_F(GraphicsModeRig, AClientThatEndsInGraphicsModeLeavesEveryVectorAsItWas) {
  std::array<sys::FarPtr, 6> at_start{};
  uint8_t startup_mode = 0;
  before_ = [&](pc::Machine& m) {
    at_start = watched_vectors(m);
    startup_mode = bios_mode(m);
  };
  after_ = [&](pc::Machine& m) {
    const auto at_end = watched_vectors(m);
    for (size_t i = 0; i < kWatched.size(); ++i) {
      EXPECT_TRUE(at_end[i] == at_start[i]) << "INT " << int(kWatched[i]);
    }
    EXPECT_EQ(bios_mode(m), startup_mode);
  };
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics(1);
    EXPECT_FALSE(m.vector(0x21) == at_start[3]);
  });
}

TEST_F(GraphicsModeRig, Service29WithoutService10OnlySetsTheStartUpMode) {
  run_client(kVga, [&](pc::Machine& m) {
    const uint8_t startup = bios_mode(m);
    const auto before = watched_vectors(m);
    sys::Regs r;
    r.ax = 0x0004;  // the client leaves the BIOS in mode 4
    sys::int86(0x10, r);
    ASSERT_EQ(bios_mode(m), 4);
    std::vector<uint8_t> planes_before(8000);
    std::memcpy(planes_before.data(), host_record(m).planes.couleur, 8000);
    leave_graphics();
    EXPECT_EQ(bios_mode(m), startup);
    const auto after = watched_vectors(m);
    for (size_t i = 0; i < kWatched.size(); ++i) {
      EXPECT_TRUE(after[i] == before[i]) << "INT " << int(kWatched[i]);
    }
    EXPECT_EQ(host_record(m).shell.graphics_active, 0x00);
    EXPECT_EQ(host_record(m).screen.cursor_enabled, 0x00);
    EXPECT_EQ(std::memcmp(planes_before.data(), host_record(m).planes.couleur, 8000), 0);
  });
}

// A module starts in text mode: after service 29 the drawing services change
// the planes, and neither the text screen nor any video memory, until the
// next service 10 shows them again.
TEST_P(GraphicsModeTest, AfterService29TheDrawingServicesChangeThePlanesOnly) {
  run_client(GetParam(), [&](pc::Machine& m) {
    enter_graphics();
    leave_graphics();
    // All video memory: the text screen of every adapter, and the EGA's
    // planes behind A000h, which text mode does not show.
    const uint8_t* bytes = m.memory().bytes();
    const std::vector<uint8_t> video(bytes + 0xA0000, bytes + 0xC0000);
    const auto ega_planes = [&] {
      if (GetParam().screen != Screen::kEga) return std::vector<uint32_t>{};
      const uint32_t* p = static_cast<pc::EgaAdapter&>(m.video()).planes().data();
      return std::vector<uint32_t>(p, p + pc::EgaPlanes::kPlaneSize);
    };
    const std::vector<uint32_t> planes_before = ega_planes();
    sys::Regs clear;
    clear.bx = 0x0101;
    clear.cx = 0x2819;
    call_service(30, clear);
    write_forme(1000, 0xAA);
    sys::Regs colours;
    colours.si = 1;
    colours.cx = 2;
    colours.al() = 0xFF;
    call_service(3, colours);
    sys::Regs put;
    put.al() = 'A';
    call_service(35, put);

    const host::HostData& h = host_record(m);
    EXPECT_EQ(h.planes.forme[1000], 0xAA);
    EXPECT_EQ(h.planes.couleur[1000], 0x12);
    int glyph_bytes = 0;
    for (int line = 0; line < 8; ++line) glyph_bytes += h.planes.forme[line * 40] != 0;
    EXPECT_GT(glyph_bytes, 0) << "the letter is in the planes";
    EXPECT_TRUE(std::vector<uint8_t>(bytes + 0xA0000, bytes + 0xC0000) == video);
    EXPECT_TRUE(ega_planes() == planes_before);

    enter_graphics();
    write_forme(1000, 0xAA);
    EXPECT_TRUE(shows_group(picture_of(m), GetParam().screen, 1000, 0xAA, 3, 0));
  });
}

// The host's record lies in memory that every client can write; the adapter
// is chosen there by number only. A number that names no adapter, whoever
// wrote it, draws nothing, and the next service 10 chooses again.
TEST_P(GraphicsModeTest, AnAdapterNumberThatNamesNoneDrawsNothing) {
  run_client(GetParam(), [&](pc::Machine& m) {
    for (const uint8_t number : {uint8_t(host::kBackendCount), uint8_t(0x80), uint8_t(0xFF)}) {
      SCOPED_TRACE(int(number));
      enter_graphics();
      const pc::Picture before = picture_of(m);
      host_record_to_change(m).backend = number;
      write_forme(1000, 0xAA);
      sys::Regs put;
      put.al() = 'A';
      call_service(35, put);
      EXPECT_EQ(host_record(m).planes.forme[1000], 0xAA);
      EXPECT_TRUE(picture_of(m).pixels == before.pixels);
      enter_graphics();
      write_forme(1000, 0xAA);
      EXPECT_TRUE(shows_group(picture_of(m), GetParam().screen, 1000, 0xAA, 3, 0));
    }
  });
}

// On CGA service 10 sets background 0 and palette 1 every time, so a
// palette that service 4 chose lasts only until the next service 10.
TEST_F(GraphicsModeRig, OnCgaTheNextService10UndoesService4) {
  for (const AdapterSetup& setup : {kCga, kVgaAsCga}) {
    SCOPED_TRACE(setup.name);
    run_client(setup, [&](pc::Machine& m) {
      enter_graphics();
      EXPECT_EQ(m.video().colour_select() & 0x3F, 0x20);
      sys::Regs r;
      r.bh() = 0;  // background blue
      r.bl() = 1;
      call_service(4, r);
      r.bh() = 1;  // palette 0
      r.bl() = 0;
      call_service(4, r);
      pc::Picture p = picture_of(m);
      EXPECT_EQ(p.at(100, 100), pc::kRgbiColours[1]);
      EXPECT_EQ(p.at(0, 7), pc::kRgbiColours[6]) << "the cursor in colour 3 of palette 0";
      enter_graphics();
      EXPECT_EQ(m.video().colour_select() & 0x3F, 0x20);
      p = picture_of(m);
      EXPECT_EQ(p.at(100, 100), kCgaPalette1[0]);
      EXPECT_EQ(p.at(0, 7), kCgaPalette1[3]);
    });
  }
}

TEST_F(GraphicsModeRig, Service4ChangesNothingOffCga) {
  for (const AdapterSetup& setup : {kEga, kHercules}) {
    SCOPED_TRACE(setup.name);
    run_client(setup, [&](pc::Machine& m) {
      enter_graphics();
      const pc::Picture before = picture_of(m);
      const uint8_t select = m.video().colour_select();
      sys::Regs r;
      r.bh() = 0;
      r.bl() = 1;
      call_service(4, r);
      EXPECT_EQ(m.video().colour_select(), select);
      EXPECT_TRUE(picture_of(m).pixels == before.pixels);
    });
  }
}

// On EGA the palette is loaded by the first service 10 only: a repeated one
// reaches the palette through the host's own BIOS video hook, which keeps
// the palette registers as they are.
TEST_F(GraphicsModeRig, OnEgaAPaletteRegisterChangedByService20LastsUntilService29) {
  for (const AdapterSetup& setup : {kEga, kVga}) {
    SCOPED_TRACE(setup.name);
    run_client(setup, [&](pc::Machine& m) {
      enter_graphics();
      for (uint8_t i = 0; i < 16; ++i) {
        EXPECT_EQ(m.video().palette_register(i), kMo5EgaPalette[i]) << int(i);
      }
      sys::Regs r;
      r.al() = 0x00;  // palette register 0, the background, becomes blue
      r.bl() = 0;
      r.bh() = 0x01;
      call_service(20, r);
      EXPECT_EQ(picture_of(m).at(100, 100), pc::kRgbiColours[1]);
      enter_graphics();
      EXPECT_EQ(m.video().palette_register(0), 0x01);
      EXPECT_EQ(picture_of(m).at(100, 100), pc::kRgbiColours[1]);
      leave_graphics();
      enter_graphics();
      EXPECT_EQ(m.video().palette_register(0), 0x00);
      EXPECT_EQ(picture_of(m).at(100, 100), 0x000000u);
    });
  }
}

// The palette subfunctions that take a table (02h sets all registers from
// ES:DX, 09h reads them into ES:DX on VGA) use the client's own table, not
// 0000:0000, and leave the interrupt vectors alone.
TEST_F(GraphicsModeRig, Service20PassesTheClientsTableAtEsDx) {
  for (const AdapterSetup& setup : {kEga, kVga}) {
    SCOPED_TRACE(setup.name);
    run_client(setup, [&](pc::Machine& m) {
      enter_graphics();
      uint8_t vectors[5 * 4];
      sys::read_far(vectors, sys::far_ptr(0, 0), sizeof vectors);
      const sys::FarPtr table = sys::far_ptr(sys::psp_segment(), 0x80);
      uint8_t mine[17];
      for (uint8_t i = 0; i < 17; ++i) mine[i] = uint8_t(0x3F - i);
      sys::write_far(table, mine, sizeof mine);
      sys::Regs r;
      r.al() = 0x02;
      r.es = table.seg;
      r.dx = table.off;
      call_service(20, r);
      for (uint8_t i = 0; i < 16; ++i) EXPECT_EQ(m.video().palette_register(i), mine[i]) << int(i);
      EXPECT_EQ(m.video().border(), mine[16]);
      if (std::string(setup.machine) == "vga") {
        uint8_t blank[17] = {};
        sys::write_far(table, blank, sizeof blank);
        r = sys::Regs{};
        r.al() = 0x09;
        r.es = table.seg;
        r.dx = table.off;
        call_service(20, r);
        uint8_t read_back[17];
        sys::read_far(read_back, table, sizeof read_back);
        EXPECT_EQ(std::memcmp(read_back, mine, sizeof mine), 0);
      }
      uint8_t after[sizeof vectors];
      sys::read_far(after, sys::far_ptr(0, 0), sizeof after);
      EXPECT_EQ(std::memcmp(vectors, after, sizeof after), 0);
    });
  }
}

}  // namespace
}  // namespace host_test
