// The BIOS video hook as the client, DOS and their run-time code meet it in
// graphics mode: which functions reach the BIOS and which of its registers
// come back, which are ignored, and which act on the emulated MO5 screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interrupt_recorder.h"
#include "regs_match.h"
#include "tests/support/case_name.h"
#include "tests/support/text_rig.h"

namespace host_test {
namespace {

using test_support::PrintTo;

// The parts of the register set that a passed-on function takes back from
// the BIOS.
enum Part : uint32_t {
  kAL = 1 << 0,
  kAH = 1 << 1,
  kBL = 1 << 2,
  kBH = 1 << 3,
  kCL = 1 << 4,
  kCH = 1 << 5,
  kDL = 1 << 6,
  kDH = 1 << 7,
  kSI = 1 << 8,
  kDI = 1 << 9,
  kBP = 1 << 10,
  kDS = 1 << 11,
  kES = 1 << 12,
  kAX = kAL | kAH,
  kBX = kBL | kBH,
  kCX = kCL | kCH,
  kDX = kDL | kDH,
  kAllButBP = kAX | kBX | kCX | kDX | kSI | kDI | kDS | kES,
};

// What the BIOS behind the hook answers while a test listens: a value of
// its own in every register, and flags unlike the caller's.
sys::Regs bios_answer() {
  sys::Regs r;
  r.ax = 0xA5A6;
  r.bx = 0xB5B6;
  r.cx = 0xC5C6;
  r.dx = 0xD5D6;
  r.si = 0x5556;
  r.di = 0xD7D8;
  r.bp = 0xB7B8;
  r.ds = 0x2D2D;
  r.es = 0x2E2E;
  r.flags = sys::kZeroFlag | sys::kSignFlag | sys::kOverflowFlag;
  return r;
}

// The caller's flags: carry and parity set, interrupts enabled as the
// client has them.
constexpr uint16_t kCallerFlags = sys::kCarryFlag | sys::kParityFlag | sys::kInterruptFlag;

sys::Regs expected_after(sys::Regs caller, const sys::Regs& bios, uint32_t parts) {
  if (parts & kAL) caller.al() = bios.al();
  if (parts & kAH) caller.ah() = bios.ah();
  if (parts & kBL) caller.bl() = bios.bl();
  if (parts & kBH) caller.bh() = bios.bh();
  if (parts & kCL) caller.cl() = bios.cl();
  if (parts & kCH) caller.ch() = bios.ch();
  if (parts & kDL) caller.dl() = bios.dl();
  if (parts & kDH) caller.dh() = bios.dh();
  if (parts & kSI) caller.si = bios.si;
  if (parts & kDI) caller.di = bios.di;
  if (parts & kBP) caller.bp = bios.bp;
  if (parts & kDS) caller.ds = bios.ds;
  if (parts & kES) caller.es = bios.es;
  return caller;  // the flags stay the caller's
}

class VideoHookTest : public ScreenRig {
 protected:
  VideoHookTest() {
    before_ = [this](pc::Machine& m) { bios_.install(m, 0x10); };
  }

  // INT 10h from the client; what reaches the BIOS meanwhile is in bios_.
  sys::Regs video_call(sys::Regs r) {
    bios_.calls.clear();
    sys::int86(0x10, r);
    return r;
  }

  std::vector<uint8_t> functions_reaching_the_bios() const {
    std::vector<uint8_t> f;
    for (const auto& c : bios_.calls) f.push_back(c.regs.ah());
    return f;
  }

  InterruptRecorder bios_;
};

struct Row {
  const char* name;
  uint8_t ah;
  bool passed;
  uint32_t from_bios;  // the parts that come back from the BIOS
};

class VideoHookRows : public VideoHookTest, public ::testing::WithParamInterface<Row> {};

TEST_P(VideoHookRows, PassOnOrIgnoreAndGiveTheCallerItsOwnFlags) {
  const Row& row = GetParam();
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    const uint8_t mode = bios_mode(m);
    const sys::Regs caller = distinctive_registers(row.ah, 0x12, kCallerFlags);
    bios_.answer = InterruptRecorder::every_register(bios_answer());
    const sys::Regs got = video_call(caller);
    bios_.answer = nullptr;

    if (row.passed) {
      ASSERT_EQ(bios_.calls.size(), 1u);
      const sys::Regs& given = bios_.calls[0].regs;
      // All of the caller's registers reach the BIOS.
      EXPECT_EQ(given.ax, caller.ax);
      EXPECT_EQ(given.bx, caller.bx);
      EXPECT_EQ(given.cx, caller.cx);
      EXPECT_EQ(given.dx, caller.dx);
      EXPECT_EQ(given.si, caller.si);
      EXPECT_EQ(given.di, caller.di);
      EXPECT_EQ(given.bp, caller.bp);
      EXPECT_EQ(given.ds, caller.ds);
      EXPECT_EQ(given.es, caller.es);
      EXPECT_FALSE(bios_.calls[0].interrupts_enabled) << "the hook enabled interrupts";
    } else {
      EXPECT_TRUE(bios_.calls.empty()) << "function " << int(row.ah) << " reached the BIOS";
    }
    EXPECT_TRUE(same_registers(got, expected_after(caller, bios_answer(), row.from_bios)));
    EXPECT_EQ(bios_mode(m), mode);
    EXPECT_EQ(host_record(m).shell.graphics_active, 0xFF);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Functions, VideoHookRows,
    ::testing::Values(
        Row{"set_mode", 0x00, false, 0}, Row{"cursor_shape", 0x01, false, 0},
        Row{"read_cursor", 0x03, true, kDX | kCX},
        Row{"light_pen", 0x04, true, kAH | kBX | kCH | kDX}, Row{"select_page", 0x05, false, 0},
        Row{"scroll_up", 0x06, false, 0}, Row{"scroll_down", 0x07, false, 0},
        Row{"write_character", 0x0A, true, 0}, Row{"set_palette", 0x0B, true, kAllButBP},
        Row{"write_pixel", 0x0C, false, 0}, Row{"read_mode", 0x0F, true, kAX | kBH},
        Row{"palette_registers", 0x10, false, 0}, Row{"character_generator", 0x11, true, kAllButBP},
        Row{"alternate_select", 0x12, true, kAllButBP},
        Row{"display_combination", 0x1A, true, kAllButBP}, Row{"vesa", 0x4F, true, kAllButBP},
        Row{"function_ff", 0xFF, true, kAllButBP}),
    test_support::CaseName());

// A set-mode call for the text mode leaves the emulated screen as it is:
// the mode, video memory and the planes.
TEST_F(VideoHookTest, SetModeChangesNothing) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    print_text("MO5");
    const pc::Picture before = picture_of(m);
    const std::vector<uint8_t> forme(host_record(m).planes.forme,
                                     host_record(m).planes.forme + 8000);
    sys::Regs r;
    r.ax = 0x0003;
    video_call(r);
    EXPECT_EQ(bios_mode(m), 0x0D);
    EXPECT_EQ(picture_of(m).pixels, before.pixels);
    EXPECT_EQ(std::vector<uint8_t>(host_record(m).planes.forme, host_record(m).planes.forme + 8000),
              forme);
  });
}

// The light pen's answer is the BIOS's (this machine's BIOS has none and
// leaves the registers), and asking for it does not change the mode.
TEST_F(VideoHookTest, ReadLightPenReachesTheBiosAndKeepsTheMode) {
  run_client(kCga, [&](pc::Machine& m) {
    enter_graphics();
    const sys::Regs caller = distinctive_registers(0x04, 0x00, kCallerFlags);
    const sys::Regs got = video_call(caller);
    EXPECT_EQ(functions_reaching_the_bios(), std::vector<uint8_t>{0x04});
    EXPECT_TRUE(same_registers(got, caller));
    EXPECT_EQ(bios_mode(m), 4);
  });
}

class VideoHookOnEachAdapter : public VideoHookTest,
                               public ::testing::WithParamInterface<AdapterSetup> {};

// Teletype output is MO5 text: drawn at the text cursor in the current
// colours, in the planes and on the adapter, never by the BIOS.
TEST_P(VideoHookOnEachAdapter, TeletypeDrawsAnMo5LetterAtTheTextCursor) {
  const AdapterSetup& setup = GetParam();
  run_client(setup, [&](pc::Machine& m) {
    enter_graphics();
    move_to(3, 7);
    const sys::Regs caller = distinctive_registers(0x0E, 'A', kCallerFlags);
    const sys::Regs got = video_call(caller);
    EXPECT_TRUE(same_registers(got, caller));
    for (uint8_t f : functions_reaching_the_bios()) EXPECT_NE(f, 0x0E);
    const host::HostData& h = host_record(m);
    EXPECT_EQ(hex(cell_glyph(h, 3, 7)), hex(font_glyph('A')));
    EXPECT_EQ(cell_couleur(h, 3, 7), 0x30);
    EXPECT_TRUE(cell_shows(picture_of(m), setup.screen, 3, 7, font_glyph('A'),
                           mapped(setup.screen, 3), mapped(setup.screen, 0)));
    EXPECT_EQ(h.screen.cursor_column, 8);
  });
}

// DOS console output goes through the BIOS teletype function, so it lands on
// the MO5 screen too.
TEST_P(VideoHookOnEachAdapter, DosConsoleOutputIsDrawnOnTheMo5Screen) {
  const AdapterSetup& setup = GetParam();
  run_client(setup, [&](pc::Machine& m) {
    enter_graphics();
    sys::Regs r;
    r.ah() = 0x02;  // DOS: display the character in DL
    r.dl() = 'Z';
    sys::int86(0x21, r);
    const host::HostData& h = host_record(m);
    EXPECT_EQ(hex(cell_glyph(h, 0, 1)), hex(font_glyph('Z')));
    EXPECT_TRUE(cell_shows(picture_of(m), setup.screen, 0, 1, font_glyph('Z'),
                           mapped(setup.screen, 3), mapped(setup.screen, 0)));
  });
}

INSTANTIATE_TEST_SUITE_P(Adapters, VideoHookOnEachAdapter, ::testing::Values(kCga, kEga, kHercules),
                         test_support::CaseName());

struct WriteCase {
  const char* name;
  uint8_t code;
  uint16_t count;
  int drawn;  // cells from column 1 that show the code
  uint16_t cx_after;
};

class WriteCharacterAndAttribute : public VideoHookTest,
                                   public ::testing::WithParamInterface<WriteCase> {};

// Function 09h prints its character CX times through put_char, whatever the
// attribute in BL; the underscore not at all.
TEST_P(WriteCharacterAndAttribute, PrintsTheCharacterCxTimes) {
  const WriteCase& c = GetParam();
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    sys::Regs caller = distinctive_registers(0x09, c.code, kCallerFlags);
    caller.cx = c.count;
    caller.bl() = 0x1F;
    const sys::Regs got = video_call(caller);
    sys::Regs want = caller;
    want.cx = c.cx_after;
    EXPECT_TRUE(same_registers(got, want));
    const host::HostData& h = host_record(m);
    for (int column = 1; column <= 4; ++column) {
      const Glyph g = column <= c.drawn ? font_glyph(c.code) : kBlank;
      EXPECT_EQ(hex(cell_glyph(h, 0, column)), hex(g)) << "column " << column;
    }
    EXPECT_EQ(h.screen.cursor_column, 1 + c.drawn);
    for (uint8_t f : functions_reaching_the_bios()) EXPECT_NE(f, 0x09);
  });
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteCharacterAndAttribute,
                         ::testing::Values(WriteCase{"underscore_once", 0x5F, 1, 0, 1},
                                           WriteCase{"underscore_thrice", 0x5F, 3, 0, 3},
                                           WriteCase{"A_thrice", 0x41, 3, 3, 0},
                                           WriteCase{"A_once", 0x41, 1, 1, 0},
                                           WriteCase{"A_no_times", 0x41, 0, 0, 0}),
                         test_support::CaseName());

// Function 09h's count is unsigned: 0x8000 prints 32768 characters, which
// wrap and scroll through the whole window.
TEST_F(VideoHookTest, WriteCharacterTakesTheCountUnsigned) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    sys::Regs r;
    r.ax = 0x0941;
    r.cx = 0x8000;
    r = video_call(r);
    EXPECT_EQ(r.cx, 0);
    // 32768 = 819 rows of 40 and 8 more: the window has scrolled, the rows
    // show A's, and the last 8 stand on the bottom row.
    const host::HostData& h = host_record(m);
    for (int row : {0, 12, 24}) {
      EXPECT_EQ(hex(cell_glyph(h, row, 1)), hex(font_glyph('A'))) << "row " << row;
    }
    EXPECT_EQ(hex(cell_glyph(h, 24, 9)), hex(kBlank));
    EXPECT_EQ(h.screen.cursor_row, 24);
    EXPECT_EQ(h.screen.cursor_column, 9);
  });
}

// Function 02h moves the MO5 text cursor to row DH, column DL + 1, and the
// BIOS cursor with it through the BIOS behind the hook; what follows is
// drawn there.
TEST_F(VideoHookTest, SetCursorMovesTheTextCursor) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics();
    sys::Regs caller = distinctive_registers(0x02, 0x00, kCallerFlags);
    caller.bh() = 0;
    caller.dx = 0x0509;
    const sys::Regs got = video_call(caller);
    EXPECT_TRUE(same_registers(got, caller));
    const host::HostData& h = host_record(m);
    EXPECT_EQ(h.screen.cursor_row, 5);
    EXPECT_EQ(h.screen.cursor_column, 10);
    bool bios_cursor_set = false;
    for (const auto& c : bios_.calls) {
      if (c.regs.ah() == 0x02 && c.regs.dx == 0x0509 && c.regs.bh() == 0) bios_cursor_set = true;
    }
    EXPECT_TRUE(bios_cursor_set);
    sys::Regs read;
    read.ah() = 0x03;
    read = video_call(read);
    EXPECT_EQ(read.dx, 0x0509);
    sys::Regs tty;
    tty.ax = 0x0E00 | 'Q';
    video_call(tty);
    EXPECT_EQ(hex(cell_glyph(h, 5, 10)), hex(font_glyph('Q')));
  });
}

struct ReadCase {
  const char* name;
  std::vector<uint8_t> printed;  // at row 3, column 4
  std::vector<uint8_t> read;     // what successive reads of that cell give
};

class ReadCharacter : public VideoHookTest, public ::testing::WithParamInterface<ReadCase> {};

// Function 08h recognises the cell at the MO5 text cursor among every code of
// the built-in tables, and leaves AH and the rest as the caller set them.
TEST_P(ReadCharacter, RecognisesTheCellAtTheTextCursor) {
  const ReadCase& c = GetParam();
  run_client(kCga, [&](pc::Machine&) {
    enter_graphics();
    move_to(3, 4);
    print(c.printed);
    move_to(3, 4);
    for (size_t i = 0; i < c.read.size(); ++i) {
      const sys::Regs caller = distinctive_registers(0x08, 0x99, kCallerFlags);
      const sys::Regs got = video_call(caller);
      sys::Regs want = caller;
      want.al() = c.read[i];
      EXPECT_TRUE(same_registers(got, want)) << "read " << i;
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Cells, ReadCharacter,
                         ::testing::Values(ReadCase{"letter", {'A'}, {'A'}},
                                           ReadCase{"blank", {}, {0x20}},
                                           ReadCase{"last_of_the_base_font", {0x7F}, {0x7F}},
                                           ReadCase{"closed_box", {0x80}, {0x80}},
                                           ReadCase{"box_open_at_the_top", {0x81}, {0x81}},
                                           ReadCase{"e_acute", {0x16, 'B', 'e'}, {0x16, 'B', 'e'}}),
                         test_support::CaseName());

}  // namespace
}  // namespace host_test
