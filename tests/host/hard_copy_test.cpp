// Service 32 and Print Screen as the printer sees them: the byte stream of a
// screen, single and double size, the line setting of /Q, the port of /LPT2
// and /LPT3, the status rules that stop a print and what was sent until
// then, the time limit of a printer that stays busy or keeps its acknowledge
// bit, and a Print Screen while a print is under way.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "interrupt_recorder.h"
#include "pc/core/bios_data_area.h"
#include "pc/input/key_codes.h"
#include "pc/input/keyboard.h"
#include "tests/support/case_name.h"
#include "tests/support/printout.h"
#include "tests/support/screen_rig.h"

namespace host_test {
namespace {

using test_support::PrintTo;

constexpr size_t kSingleStream = 3 + 40 * (4 + 200 + 2) + 3;
constexpr size_t kDoubleStream = 3 + 80 * (4 + 400 + 2) + 3;

class HardCopy : public ScreenRig {
 protected:
  void run_printing(const std::vector<std::string>& arguments,
                    const std::function<void(pc::Machine&)>& body) {
    setting("KEL_EM_ADAPTER", "vga");
    bool finished = false;
    client([this, body, &finished] {
      body(machine());
      finished = true;
      return 0;
    });
    EXPECT_EQ(run(arguments), 0) << err_;
    EXPECT_TRUE(finished) << "the client ended early: " << err_;
  }

  // Service 32 with AH set to something else than its result.
  static sys::Regs print(uint8_t double_size) {
    sys::Regs r;
    r.ah() = 0x5A;
    r.al() = double_size;
    return call_service(32, r);
  }

  Bytes lpt1() const { return file_bytes(dir_ / "kel_em-lpt1-0001.prn"); }
};

struct EmptyScreen {
  const char* name;
  std::vector<std::string> arguments;
  uint8_t al;
  uint8_t line_setting;
};

class EmptyScreenPrint : public HardCopy, public ::testing::WithParamInterface<EmptyScreen> {};

TEST_P(EmptyScreenPrint, SendsBlankBandsBetweenTheLineSettingAndTheFormFeed) {
  const EmptyScreen& c = GetParam();
  run_printing(c.arguments, [&](pc::Machine&) {
    enter_graphics();
    const sys::Regs r = print(c.al);
    EXPECT_EQ(r.al(), 0);
    EXPECT_EQ(r.ah(), 0);
    const Bytes printed = lpt1();
    ASSERT_EQ(printed.size(), c.al == 0 ? kSingleStream : kDoubleStream);
    EXPECT_TRUE(printed == screen_stream(blank_forme(), c.al != 0, c.line_setting));
  });
}

INSTANTIATE_TEST_SUITE_P(Options, EmptyScreenPrint,
                         ::testing::Values(EmptyScreen{"single", {}, 0, 24},
                                           EmptyScreen{"double", {}, 1, 24},
                                           EmptyScreen{"double_al_80", {}, 0x80, 24},
                                           EmptyScreen{"pins24_single", {"/Q"}, 0, 20},
                                           EmptyScreen{"pins24_double", {"/q", "/NM"}, 1, 20}),
                         test_support::CaseName());

// Every byte of a screen whose groups all differ lands where the rules put
// it, and the print leaves the planes and the picture alone.
TEST_F(HardCopy, EachGroupLandsInItsBandAndTheScreenIsNotTouched) {
  for (const uint8_t al : {uint8_t(0), uint8_t(1)}) {
    fs::remove(dir_ / "kel_em-lpt1-0001.prn");
    run_printing({}, [&](pc::Machine& m) {
      enter_graphics();
      host::HostData& h = host_record_to_change(m);
      Forme forme(8000);
      for (size_t i = 0; i < forme.size(); ++i) {
        forme[i] = uint8_t(i * 37 + i / 40);
        h.planes.forme[i] = forme[i];
      }
      const pc::Picture before = picture_of(m);
      const uint8_t couleur_before = h.planes.couleur[1234];
      const host::CursorState cursor = h.cursor;
      EXPECT_EQ(print(al).al(), 0);
      EXPECT_TRUE(lpt1() == screen_stream(forme, al != 0, 24)) << "double size " << int(al);
      for (size_t i = 0; i < forme.size(); ++i) ASSERT_EQ(h.planes.forme[i], forme[i]) << i;
      EXPECT_EQ(h.planes.couleur[1234], couleur_before);
      EXPECT_TRUE(picture_of(m).pixels == before.pixels);
      EXPECT_EQ(h.cursor.offset, cursor.offset);
      EXPECT_EQ(h.cursor.pattern, cursor.pattern);
    });
  }
}

// 0xA0 on line 199 of column 0: the first data byte of the first band; with
// double size the first band starts 0xCC 0xCC, the second 0x00 0x00.
TEST_F(HardCopy, TheBottomLeftGroupIsTheFirstDataByte) {
  struct Case {
    uint8_t al;
    size_t at;
    Bytes first;
  };
  const Case cases[] = {
      {0, 3 + 4, {0xA0, 0x00}},
      {1, 3 + 4, {0xCC, 0xCC, 0x00}},
      {1, 3 + 406 + 4, {0x00, 0x00}},
  };
  for (const Case& c : cases) {
    fs::remove(dir_ / "kel_em-lpt1-0001.prn");
    run_printing({}, [&](pc::Machine&) {
      enter_graphics();
      write_forme(199 * 40, 0xA0);
      EXPECT_EQ(print(c.al).al(), 0);
      const Bytes printed = lpt1();
      ASSERT_GE(printed.size(), c.at + c.first.size());
      EXPECT_TRUE(Bytes(printed.begin() + std::ptrdiff_t(c.at),
                        printed.begin() + std::ptrdiff_t(c.at + c.first.size())) == c.first)
          << "double size " << int(c.al) << ", byte " << c.at;
    });
  }
}

struct Fault {
  const char* name;
  const char* setting;  // KEL_EM_LPT1_FAULT
  uint8_t result;
  size_t sent;
  bool timed_out = false;
};

class PrinterFault : public HardCopy, public ::testing::WithParamInterface<Fault> {};

// What the machine's printer took is the stream of the screen up to where it
// failed: nothing more, not even ESC 2 and the form feed.
TEST_P(PrinterFault, StopsThePrintWithTheStatus) {
  const Fault& f = GetParam();
  setting("KEL_EM_LPT1_FAULT", f.setting);
  run_printing({}, [&](pc::Machine& m) {
    enter_graphics();
    const int64_t start = m.clock().now_ns();
    const sys::Regs r = print(0);
    const double seconds = double(m.clock().now_ns() - start) / 1e9;
    EXPECT_EQ(r.al(), f.result);
    EXPECT_EQ(r.ah(), 0);
    const Bytes all = screen_stream(blank_forme(), false, 24);
    EXPECT_TRUE(lpt1() == Bytes(all.begin(), all.begin() + std::ptrdiff_t(f.sent)))
        << lpt1().size() << " bytes printed";
    // A printer that stays busy is given 182 ticks, ten seconds, from the
    // tick count the wait starts at.
    if (f.timed_out) {
      EXPECT_GT(seconds, 181 * 0.0549);
      EXPECT_LT(seconds, 182 * 0.0550);
    } else {
      EXPECT_LT(seconds, 1.0);
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Faults, PrinterFault,
                         ::testing::Values(Fault{"off_line", "offline", 0xFF, 0},
                                           // Not busy, selected, out of paper: the start check
                                           // passes, the first byte is refused.
                                           Fault{"paper_out_at_once", "paper-out@0", 0xB0, 0},
                                           Fault{"paper_out_after_1", "paper-out@1", 0xB0, 1},
                                           Fault{"paper_out_before_the_form_feed", "paper-out@8245",
                                                 0xB0, 8245},
                                           Fault{"error_after_4000", "error@4000", 0x98, 4000},
                                           Fault{"busy_at_once", "busy@0", 0xFF, 0},
                                           Fault{"busy_after_3", "busy@3", 0x11, 3, true},
                                           Fault{"busy_after_the_page", "busy@8246", 0x00, 8246}),
                         test_support::CaseName());

struct Port {
  const char* name;
  std::vector<std::string> arguments;
  bool lpt2_printer;  // KEL_EM_LPT2 set
  uint8_t result;
  const char* file;  // the file that gets the page, or null
};

class PrinterPort : public HardCopy, public ::testing::WithParamInterface<Port> {};

TEST_P(PrinterPort, IsTheOneTheOptionsChose) {
  const Port& p = GetParam();
  if (p.lpt2_printer) setting("KEL_EM_LPT2", (dir_ / "lpt2.prn").string());
  run_printing(p.arguments, [&](pc::Machine&) {
    enter_graphics();
    EXPECT_EQ(print(1).al(), p.result);
  });
  for (const char* file : {"kel_em-lpt1-0001.prn", "lpt2.prn"}) {
    const bool wanted = p.file != nullptr && std::string(p.file) == file;
    EXPECT_EQ(fs::exists(dir_ / file), wanted) << file;
    if (wanted) {
      EXPECT_TRUE(file_bytes(dir_ / file) == screen_stream(blank_forme(), true, 24));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Options, PrinterPort,
    ::testing::Values(Port{"lpt1", {}, true, 0, "kel_em-lpt1-0001.prn"},
                      Port{"lpt2", {"/LPT2"}, true, 0, "lpt2.prn"},
                      Port{"lpt2_last", {"/LPT3", "/lpt2"}, true, 0, "lpt2.prn"},
                      // No printer on the port: its lines float, busy.
                      Port{"lpt2_empty", {"/LPT2"}, false, 0xFF, nullptr},
                      Port{"lpt3_empty", {"/LPT2", "/LPT3"}, true, 0xFF, nullptr}),
    test_support::CaseName());

struct PrintKey {
  const char* name;
  uint8_t shifts;
  const char* fault;  // KEL_EM_LPT1_FAULT, or null
  Bytes printed;
};

class PrintScreenPrint : public HardCopy, public ::testing::WithParamInterface<PrintKey> {};

// Print Screen prints inside the keyboard interrupt, in double size with the
// right Shift key; a printer that stays busy there is given up on too.
TEST_P(PrintScreenPrint, PrintsTheScreen) {
  const PrintKey& k = GetParam();
  if (k.fault != nullptr) setting("KEL_EM_LPT1_FAULT", k.fault);
  run_printing({}, [&](pc::Machine& m) {
    enter_graphics();
    write_forme(0, 0xF0);
    m.keyboard().tap(pc::key::kPrintScreen, k.shifts);
    wait_tick();
    EXPECT_TRUE(lpt1() == k.printed) << lpt1().size() << " bytes printed";
  });
}

Forme top_left_forme() {
  Forme f = blank_forme();
  f[0] = 0xF0;
  return f;
}

Bytes first_of(const Bytes& b, size_t n) {
  return Bytes(b.begin(), b.begin() + std::ptrdiff_t(n));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PrintScreenPrint,
    ::testing::Values(PrintKey{"alone", 0, nullptr, screen_stream(top_left_forme(), false, 24)},
                      PrintKey{"right_shift", pc::bda::kRightShiftDown, nullptr,
                               screen_stream(top_left_forme(), true, 24)},
                      PrintKey{"left_shift", pc::bda::kLeftShiftDown, nullptr,
                               screen_stream(top_left_forme(), false, 24)},
                      PrintKey{"busy_printer", 0, "busy@10",
                               first_of(screen_stream(top_left_forme(), false, 24), 10)}),
    test_support::CaseName());

// A printer of the test's own on INT 17h: its status is what `answer` says
// for the number of bytes sent so far and the status reads since the last
// one (0 for the answer of a send itself).
struct FakePrinter {
  std::function<uint8_t(size_t sent, int reads)> answer;
  Bytes received;
  int reads = 0;
  std::function<void()> on_send;

  void install(pc::Machine& m) {
    m.set_vector(0x17, m.add_routine("test printer", [this](sys::Regs& f) {
      if (f.ah() == 0x00) {
        received.push_back(f.al());
        reads = 0;
        if (on_send) on_send();
        f.ah() = answer(received.size(), 0);
      } else if (f.ah() == 0x02) {
        f.ah() = answer(received.size(), ++reads);
      }
    }));
  }
};

struct Behaviour {
  const char* name;
  std::function<uint8_t(size_t sent, int reads)> answer;
  uint8_t result;
  size_t received;
  bool timed_out;
};

class PrinterStatus : public HardCopy, public ::testing::WithParamInterface<Behaviour> {
 protected:
  PrinterStatus() {
    before_ = [this](pc::Machine& m) { printer_.install(m); };
  }
  FakePrinter printer_;
};

TEST_P(PrinterStatus, FollowsTheRulesOfEachByte) {
  const Behaviour& b = GetParam();
  printer_.answer = b.answer;
  run_printing({}, [&](pc::Machine& m) {
    enter_graphics();
    const int64_t start = m.clock().now_ns();
    EXPECT_EQ(print(0).al(), b.result);
    const double seconds = double(m.clock().now_ns() - start) / 1e9;
    const Bytes all = screen_stream(blank_forme(), false, 24);
    EXPECT_TRUE(printer_.received == first_of(all, b.received))
        << printer_.received.size() << " bytes received";
    if (b.timed_out) {
      EXPECT_GT(seconds, 181 * 0.0549);
      EXPECT_LT(seconds, 182 * 0.0550);
    }
  });
}

INSTANTIATE_TEST_SUITE_P(
    Printers, PrinterStatus,
    ::testing::Values(
        Behaviour{"busy_a_moment_after_each_byte",
                  [](size_t, int reads) { return reads == 0 ? 0x10 : 0x90; }, 0, kSingleStream,
                  false},
        // Done with each byte before the BIOS reads its status.
        Behaviour{"done_at_once", [](size_t, int) { return 0x90; }, 0, kSingleStream, false},
        // Acknowledge pulses, which the ACK line's inversion shows as 40h.
        Behaviour{"acknowledging_each_byte",
                  [](size_t sent, int reads) { return sent > 0 && reads < 3 ? 0x50 : 0x90; }, 0,
                  kSingleStream, false},
        Behaviour{"busy_before_each_byte",
                  [](size_t sent, int reads) { return sent > 0 && reads < 4 ? 0x10 : 0x90; }, 0,
                  kSingleStream, false},
        Behaviour{"acknowledge_held", [](size_t sent, int) { return sent == 0 ? 0x90 : 0xD0; },
                  0xD1, 1, true},
        Behaviour{"busy_for_ever_after_a_byte",
                  [](size_t sent, int) { return sent == 0 ? 0x90 : 0x10; }, 0x11, 1, true},
        Behaviour{"status_0_after_a_byte",
                  [](size_t sent, int reads) { return sent > 0 && reads == 0 ? 0x00 : 0x90; }, 1, 1,
                  false},
        Behaviour{"time_out_of_the_bios",
                  [](size_t sent, int reads) { return sent == 2 && reads == 0 ? 0x11 : 0x90; },
                  0x11, 2, false},
        Behaviour{"out_of_paper_after_a_byte",
                  [](size_t sent, int) { return sent == 0 ? 0x90 : 0xB0; }, 0xB0, 1, false},
        Behaviour{"not_selected", [](size_t, int) { return 0x80; }, 0xFF, 0, false},
        Behaviour{"busy_at_the_start", [](size_t, int) { return 0x10; }, 0xFF, 0, false},
        Behaviour{"in_error_at_the_start", [](size_t, int) { return 0x98; }, 0x98, 0, false},
        Behaviour{"no_printer_answers", [](size_t, int) { return 0x00; }, 0xFF, 0, false}),
    test_support::CaseName());

// Print Screen in the middle of service 32: the page under way goes on, and
// no second one comes into it.
class PrintScreenDuringAPrint : public HardCopy {
 protected:
  PrintScreenDuringAPrint() {
    before_ = [this](pc::Machine& m) {
      printer_.install(m);
      shift_reads_.install(m, 0x16);
    };
  }
  FakePrinter printer_;
  InterruptRecorder shift_reads_;
};

TEST_F(PrintScreenDuringAPrint, IsLeftOut) {
  printer_.answer = [](size_t, int reads) { return reads == 0 ? 0x10 : 0x90; };
  run_printing({}, [&](pc::Machine& m) {
    enter_graphics();
    printer_.on_send = [&] {
      if (printer_.received.size() == 100) m.keyboard().tap(pc::key::kPrintScreen);
    };
    const size_t reads_before = shift_reads_.calls.size();
    EXPECT_EQ(print(0).al(), 0);
    size_t shift_reads = 0;
    for (size_t i = reads_before; i < shift_reads_.calls.size(); ++i) {
      shift_reads += shift_reads_.calls[i].regs.ah() == 0x02 ? 1 : 0;
    }
    EXPECT_EQ(shift_reads, 1u) << "the print-screen hook ran during the print";
    EXPECT_TRUE(printer_.received == screen_stream(blank_forme(), false, 24))
        << printer_.received.size() << " bytes received";
    printer_.on_send = nullptr;
    EXPECT_EQ(print(0).al(), 0) << "the next print runs";
    EXPECT_EQ(printer_.received.size(), 2 * kSingleStream);
  });
}

}  // namespace
}  // namespace host_test
