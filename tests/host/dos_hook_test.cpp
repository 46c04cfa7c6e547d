// The DOS hook as a client meets it after service 10 with AL = 1: the first
// file it creates or opens becomes its text channel, whose writes are drawn
// as MO5 text instead of reaching DOS; everything else is DOS's own answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "interrupt_recorder.h"
#include "regs_match.h"
#include "tests/support/case_name.h"
#include "tests/support/text_rig.h"

namespace host_test {
namespace {

using test_support::PrintTo;

// Client memory for what DOS reads by far pointer: a file name in the
// command tail of the client's PSP, data in the PSP's upper half.
sys::FarPtr name_in_client_memory(const std::string& name) {
  const sys::FarPtr at = sys::far_ptr(sys::psp_segment(), 0x80);
  sys::write_far(at, name.c_str(), uint16_t(name.size() + 1));
  return at;
}
sys::FarPtr bytes_in_client_memory(const std::vector<uint8_t>& bytes) {
  const sys::FarPtr at = sys::far_ptr(sys::psp_segment(), 0xC0);
  sys::write_far(at, bytes.data(), uint16_t(bytes.size()));
  return at;
}

sys::Regs dos(sys::Regs r) {
  sys::int86(0x21, r);
  return r;
}

sys::Regs create(const std::string& name) {
  const sys::FarPtr at = name_in_client_memory(name);
  sys::Regs r;
  r.ah() = 0x3C;
  r.cx = 0;
  r.ds = at.seg;
  r.dx = at.off;
  return dos(r);
}

sys::Regs open(const std::string& name) {
  const sys::FarPtr at = name_in_client_memory(name);
  sys::Regs r;
  r.ax = 0x3D02;  // read and write
  r.ds = at.seg;
  r.dx = at.off;
  return dos(r);
}

// A write of the bytes, the flags set as `flags`.
sys::Regs write(uint16_t handle, const std::vector<uint8_t>& bytes,
                uint16_t flags = sys::kInterruptFlag) {
  const sys::FarPtr at = bytes_in_client_memory(bytes);
  sys::Regs r = distinctive_registers(0x40, 0x00, flags);
  r.bx = handle;
  r.cx = uint16_t(bytes.size());
  r.ds = at.seg;
  r.dx = at.off;
  return dos(r);
}

sys::Regs write_text(uint16_t handle, const std::string& text) {
  return write(handle, std::vector<uint8_t>(text.begin(), text.end()));
}

std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// DOS gives the first file a program opens handle 5, after the five it
// inherits (standard input, output, error, auxiliary and printer).
constexpr uint16_t kFirstFileHandle = 5;

class DosHookTest : public ScreenRig {};

struct Opening {
  const char* name;
  bool create;
};

class CapturedChannel : public DosHookTest, public ::testing::WithParamInterface<Opening> {};

// The handle comes back as DOS gave it; the writes to it are drawn, answered
// as a complete write, and never reach the file.
TEST_P(CapturedChannel, TheFirstFileOpenedIsDrawnAndNotWritten) {
  const Opening& o = GetParam();
  write_file("in.txt", "original");
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics(1);
    const sys::Regs opened = o.create ? create("out.txt") : open("in.txt");
    ASSERT_FALSE(opened.carry());
    EXPECT_EQ(opened.ax, kFirstFileHandle);
    const host::HostData& h = host_record(m);
    EXPECT_EQ(h.hooks.captured_handle, kFirstFileHandle);
    EXPECT_EQ(h.hooks.capture_armed, 0x00);

    const uint16_t flags =
        sys::kCarryFlag | sys::kZeroFlag | sys::kParityFlag | sys::kInterruptFlag;
    const std::vector<uint8_t> text = {'O', 'K', 0x16, 'B', 'e'};
    const sys::Regs asked = [&] {
      const sys::FarPtr at = bytes_in_client_memory(text);
      sys::Regs r = distinctive_registers(0x40, 0x00, flags);
      r.bx = kFirstFileHandle;
      r.cx = uint16_t(text.size());
      r.ds = at.seg;
      r.dx = at.off;
      return r;
    }();
    const sys::Regs got = dos(asked);
    sys::Regs want = asked;
    want.ax = want.cx;
    want.flags = uint16_t(flags & ~sys::kCarryFlag);
    EXPECT_TRUE(same_registers(got, want));
    EXPECT_EQ(hex(cell_glyph(h, 0, 1)), hex(font_glyph('O')));
    EXPECT_EQ(hex(cell_glyph(h, 0, 2)), hex(font_glyph('K')));
    EXPECT_EQ(hex(cell_glyph(h, 0, 3)), hex(font_glyph(0x17)));
    EXPECT_TRUE(cell_shows(picture_of(m), Screen::kEga, 0, 3, font_glyph(0x17), 3, 0));
  });
  EXPECT_EQ(file_text(dir_ / (o.create ? "out.txt" : "in.txt")), o.create ? "" : "original");
}

INSTANTIATE_TEST_SUITE_P(Openings, CapturedChannel,
                         ::testing::Values(Opening{"create", true}, Opening{"open", false}),
                         test_support::CaseName());

struct Failure {
  const char* name;
  bool create;
  const char* file;
  uint16_t error;
};

class FailedOpening : public DosHookTest, public ::testing::WithParamInterface<Failure> {};

// DOS's refusal comes back as DOS gave it and captures nothing: handle 0
// stays the drawn one, and the next successful open is captured.
TEST_P(FailedOpening, DoesNotCapture) {
  const Failure& f = GetParam();
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics(1);
    const sys::Regs failed = f.create ? create(f.file) : open(f.file);
    EXPECT_TRUE(failed.carry());
    EXPECT_EQ(failed.ax, f.error);
    const host::HostData& h = host_record(m);
    EXPECT_EQ(h.hooks.capture_armed, 0xFF);
    EXPECT_EQ(h.hooks.captured_handle, 0);
    const sys::Regs drawn = write_text(0, "X");
    EXPECT_FALSE(drawn.carry());
    EXPECT_EQ(drawn.ax, 1);
    EXPECT_EQ(hex(cell_glyph(h, 0, 1)), hex(font_glyph('X')));
    EXPECT_EQ(create("later.txt").ax, kFirstFileHandle);
    EXPECT_EQ(h.hooks.captured_handle, kFirstFileHandle);
  });
}

INSTANTIATE_TEST_SUITE_P(Failures, FailedOpening,
                         ::testing::Values(Failure{"open_of_a_missing_file", false, "none.txt", 2},
                                           Failure{"create_in_a_missing_directory", true,
                                                   "nodir\\x.txt", 3}),
                         test_support::CaseName());

// Before any capture the drawn handle is 0, so DOS never sees those writes;
// after it, handle 0 is DOS's console again (whose output the BIOS teletype,
// and so the hook, still draws).
TEST_F(DosHookTest, WritesToHandle0AreDrawnUntilAFileIsCaptured) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics(1);
    const sys::Regs before = write_text(0, "Qz1");
    EXPECT_FALSE(before.carry());
    EXPECT_EQ(before.ax, 3);
    const host::HostData& h = host_record(m);
    EXPECT_EQ(hex(cell_glyph(h, 0, 1)), hex(font_glyph('Q')));
    ASSERT_EQ(create("out.txt").ax, kFirstFileHandle);
    const sys::Regs after = write_text(0, "Wx2");
    EXPECT_FALSE(after.carry());
    EXPECT_EQ(after.ax, 3);
    EXPECT_EQ(hex(cell_glyph(h, 0, 4)), hex(font_glyph('W')));
  });
  EXPECT_EQ(out_.find("Qz1"), std::string::npos) << out_;
  EXPECT_NE(out_.find("Wx2"), std::string::npos) << out_;
}

// One capture per run of the host: later files are DOS's, through service 29
// and a new service 10 too, and the captured handle stays drawn.
TEST_F(DosHookTest, TheCaptureHappensOncePerRun) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics(1);
    ASSERT_EQ(create("a.txt").ax, kFirstFileHandle);
    const uint16_t second = create("b.txt").ax;
    EXPECT_EQ(write_text(second, "to b").ax, 4);
    leave_graphics();
    enter_graphics(1);
    EXPECT_FALSE(create("c.txt").carry());
    const host::HostData& h = host_record(m);
    EXPECT_EQ(h.hooks.captured_handle, kFirstFileHandle);
    EXPECT_EQ(write_text(kFirstFileHandle, "Y").ax, 1);
    EXPECT_EQ(hex(cell_glyph(h, 0, 1)), hex(font_glyph('Y')));
  });
  EXPECT_EQ(file_text(dir_ / "a.txt"), "");
  EXPECT_EQ(file_text(dir_ / "b.txt"), "to b");
}

// The count is signed: 0 and anything from 0x8000 up draw nothing, and the
// write is still answered as complete.
TEST_F(DosHookTest, ACountOfZeroOrBelowDrawsNothing) {
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics(1);
    for (const uint16_t count : {uint16_t(0), uint16_t(0x8000), uint16_t(0xFFFF)}) {
      const sys::FarPtr at = bytes_in_client_memory({'A', 'A', 'A', 'A'});
      sys::Regs r;
      r.ah() = 0x40;
      r.bx = 0;
      r.cx = count;
      r.ds = at.seg;
      r.dx = at.off;
      r = dos(r);
      EXPECT_FALSE(r.carry());
      EXPECT_EQ(r.ax, count);
    }
    const host::HostData& h = host_record(m);
    EXPECT_EQ(hex(cell_glyph(h, 0, 1)), hex(kBlank));
    EXPECT_EQ(h.screen.cursor_column, 1);
  });
}

struct SizeCase {
  const char* name;
  uint8_t size_escape;
  int line_feeds;  // what put_char gets between the B and the C
  int c_column;
};

class LineFeedInWrite : public DosHookTest, public ::testing::WithParamInterface<SizeCase> {};

// A, B, line feed, C written to the channel at row 5: with double height the
// line feed goes to put_char twice, so that the C's two rows clear the B's.
TEST_P(LineFeedInWrite, DoubleHeightGivesTwoLineFeeds) {
  const SizeCase& c = GetParam();
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics(1);
    write(0, {0x1B, c.size_escape, 0x1F, 0x45, 0x41});
    write(0, {0x41, 0x42, 0x0A, 0x43});
    const host::HostData& h = host_record(m);
    EXPECT_EQ(h.screen.cursor_row, 5 + c.line_feeds);
    // The C is drawn on the row the line feeds reached, in the column after
    // the B's.
    bool c_drawn = false;
    for (int line = 0; line < 8; ++line) {
      if (h.planes.forme[cell_line_offset(5 + c.line_feeds, c.c_column, line)] != 0) c_drawn = true;
    }
    EXPECT_TRUE(c_drawn);
    EXPECT_EQ(hex(cell_glyph(h, 5 + c.line_feeds + 1, c.c_column)), hex(kBlank));
  });
}

INSTANTIATE_TEST_SUITE_P(Sizes, LineFeedInWrite,
                         ::testing::Values(SizeCase{"normal", 0x70, 1, 3},
                                           SizeCase{"double_height", 0x71, 2, 3},
                                           SizeCase{"double_width", 0x72, 1, 5},
                                           SizeCase{"double_both", 0x73, 2, 5}),
                         test_support::CaseName());

// A call the hook passes on comes back exactly as DOS answered it, every
// register and flag, but for the interrupt flag, which stays the caller's.
class PassedToDos : public DosHookTest, public ::testing::WithParamInterface<bool> {
 protected:
  PassedToDos() {
    before_ = [this](pc::Machine& m) { dos_.install(m, 0x21); };
  }
  InterruptRecorder dos_;
};

TEST_P(PassedToDos, EveryRegisterAndFlagComesFromDos) {
  const bool interrupts_on = GetParam();
  run_client(kEga, [&](pc::Machine& m) {
    enter_graphics(1);
    sys::Regs answer;
    answer.ax = 0xA5A6;
    answer.bx = 0xB5B6;
    answer.cx = 0xC5C6;
    answer.dx = 0xD5D6;
    answer.si = 0x5556;
    answer.di = 0xD7D8;
    answer.bp = 0xB7B8;
    answer.ds = 0x2D2D;
    answer.es = 0x2E2E;
    answer.flags = sys::kCarryFlag | sys::kSignFlag | sys::kTrapFlag;
    // DOS's answer to a function of its own, 77h.
    dos_.answer = InterruptRecorder::every_register(answer, 0x77, true);
    dos_.calls.clear();
    const uint16_t caller_flags = interrupts_on ? uint16_t(sys::kInterruptFlag) : uint16_t(0);
    const sys::Regs caller = distinctive_registers(0x77, 0x01, caller_flags);
    if (!interrupts_on) sys::disable_interrupts();
    sys::Regs got = caller;
    sys::int86(0x21, got);
    EXPECT_EQ(sys::interrupts_enabled(), interrupts_on);
    sys::enable_interrupts();

    ASSERT_EQ(dos_.calls.size(), 1u);
    EXPECT_TRUE(same_registers(dos_.calls[0].regs, [&] {
      sys::Regs given = caller;
      given.flags = dos_.calls[0].regs.flags;  // as INT 60h pushed them
      return given;
    }()));
    EXPECT_FALSE(dos_.calls[0].interrupts_enabled) << "the hook enabled interrupts";
    sys::Regs want = answer;
    want.ip = caller.ip;
    want.cs = caller.cs;
    want.flags = uint16_t(sys::kCarryFlag | sys::kSignFlag | caller_flags);
    EXPECT_TRUE(same_registers(got, want));
    EXPECT_EQ(host_record(m).hooks.capture_armed, 0xFF);
    dos_.answer = nullptr;
  });
}

INSTANTIATE_TEST_SUITE_P(InterruptFlag, PassedToDos, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& flag) {
                           return std::string(flag.param ? "enabled" : "disabled");
                         });

}  // namespace
}  // namespace host_test
