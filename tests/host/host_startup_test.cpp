// The host's main sequence up to and around the client: its options, the
// usage text, the banner, the launch of kel.BAB and what the client is given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front/runner/screen_text.h"
#include "host_texts.h"
#include "pc/core/bios_data_area.h"
#include "sys/machine.h"
#include "sys/program.h"
#include "tests/support/host_rig.h"

namespace host_test {
namespace {

constexpr uint32_t kColourText = 0xB8000;
constexpr int kCells = 80 * 25;
constexpr uint8_t kPatternChar = 0xB1;
constexpr uint8_t kPatternAttribute = 0x1E;

// Every INT 10h call, and the characters of the teletype calls (what DOS
// writes to the console) in code page 437.
struct VideoCalls {
  std::vector<uint8_t> functions;
  std::string teletype;
};

void record_video_calls(pc::Machine& m, VideoCalls& calls) {
  const sys::FarPtr bios = m.vector(0x10);
  m.set_vector(0x10, m.add_routine("video call recorder", [&m, &calls, bios](sys::Regs& f) {
    calls.functions.push_back(f.ah());
    if (f.ah() == 0x0E) calls.teletype += char(f.al());
    m.call_interrupt_handler(bios, f);
  }));
}

void fill_text_screen(pc::Machine& m) {
  for (int i = 0; i < kCells; ++i) {
    m.memory().write8(kColourText + 2 * i, kPatternChar);
    m.memory().write8(kColourText + 2 * i + 1, kPatternAttribute);
  }
}

// The previous owner of INT 61h, which the host must give the vector back to.
sys::FarPtr install_previous_int61(pc::Machine& m) {
  const sys::FarPtr previous = m.add_routine("previous INT 61h", [](sys::Regs&) {});
  m.set_vector(0x61, previous);
  return previous;
}

std::string words(const std::vector<std::string>& args) {
  std::string s;
  for (const std::string& a : args) s += " " + a;
  return s.empty() ? "(no arguments)" : s;
}

// The screen's text as screen_text gives it: console text without the blank
// lines at its end.
std::string screen_of(const std::string& console_text) {
  std::string s = console_text;
  while (s.size() >= 2 && s[s.size() - 1] == '\n' && s[s.size() - 2] == '\n') s.pop_back();
  return s;
}

using HostStartupTest = HostRig;

TEST_F(HostStartupTest, AcceptedOptionsStartTheClient) {
  const std::vector<std::string> cases[] = {
      {},       {"/ega", "/nm"},    {"/Cga", "/B", "/nb", "/Q"},
      {"/HRC"}, {"/LPT3", "/LPT2"}, {"/lpt2", "/NM", "/lpt3"},
  };
  for (const std::vector<std::string>& args : cases) {
    SCOPED_TRACE(words(args));
    int client_runs = 0;
    client([&] {
      ++client_runs;
      return 0;
    });
    EXPECT_EQ(run(args), host::kExitClientRan) << err_;
    EXPECT_EQ(client_runs, 1);
    EXPECT_EQ(out_, as_console(banner_text()));
  }
}

TEST_F(HostStartupTest, BadOptionPrintsTheUsageAndTouchesNothing) {
  const std::vector<std::string> cases[] = {
      {"/X"},
      {"/LPT1"},
      {"/CGA", "/CGA"},
      {"/CGA", "/EGA"},
      {"/hrc", "/ega"},
      {"/NM", "/Q", "EGA"},
      {"/B", "/NM", "/LPT4"},
  };
  for (const std::vector<std::string>& args : cases) {
    SCOPED_TRACE(words(args));
    VideoCalls calls;
    sys::FarPtr previous;
    sys::FarPtr int61_after;
    std::vector<uint8_t> screen_after;
    before_ = [&](pc::Machine& m) {
      previous = install_previous_int61(m);
      fill_text_screen(m);
      record_video_calls(m, calls);
    };
    after_ = [&](pc::Machine& m) {
      int61_after = m.vector(0x61);
      for (int i = 0; i < 2 * kCells; ++i)
        screen_after.push_back(m.memory().read8(kColourText + i));
    };
    bool client_ran = false;
    client([&] {
      client_ran = true;
      return 0;
    });

    EXPECT_EQ(run(args), host::kExitBadOption) << err_;
    EXPECT_FALSE(client_ran);
    EXPECT_EQ(calls.teletype, kUsageText);
    EXPECT_EQ(out_, as_console(kUsageText));
    EXPECT_EQ(out_.find("Emulateur"), std::string::npos);
    // The mode is read and the usage written; nothing else of the video BIOS.
    for (const uint8_t f : calls.functions) {
      EXPECT_TRUE(f == 0x0F || f == 0x0E) << "INT 10h function " << int(f);
    }
    EXPECT_TRUE(int61_after == previous);

    // The usage text lies over the top rows of what was on the screen; every
    // other cell, and every attribute, is as it was: nothing was cleared.
    std::vector<uint8_t> expected(2 * kCells);
    for (int i = 0; i < kCells; ++i) {
      expected[2 * i] = kPatternChar;
      expected[2 * i + 1] = kPatternAttribute;
    }
    int row = 0, column = 0;
    for (const char c : kUsageText) {
      if (c == '\r') {
        column = 0;
      } else if (c == '\n') {
        ++row;
      } else {
        expected[2 * (row * 80 + column++)] = uint8_t(c);
      }
    }
    EXPECT_EQ(screen_after, expected);
  }
}

TEST_F(HostStartupTest, BannerOnACleanScreenOfEachAdapter) {
  for (const char* adapter : {"vga", "ega", "cga", "hercules"}) {
    SCOPED_TRACE(adapter);
    setting("KEL_EM_ADAPTER", adapter);
    VideoCalls calls;
    std::string screen;
    before_ = [&](pc::Machine& m) {
      const uint32_t text =
          m.memory().bytes()[pc::bda::at(pc::bda::kVideoMode)] == 7 ? 0xB0000 : kColourText;
      for (int i = 0; i < kCells; ++i) m.memory().write8(text + 2 * i, kPatternChar);
      record_video_calls(m, calls);
    };
    client([&] {
      screen = front::screen_text(machine());
      return 0;
    });
    EXPECT_EQ(run(), host::kExitClientRan) << err_;
    EXPECT_EQ(calls.teletype, banner_text());
    EXPECT_EQ(out_, as_console(banner_text()));
    EXPECT_EQ(screen, screen_of(as_console(banner_text())));
    ASSERT_FALSE(calls.functions.empty());
    EXPECT_EQ(calls.functions.front(), 0x0F);  // the start-up mode is read first
  }
}

struct UnstartableCase {
  const char* what;
  const char* file;  // what kel.BAB holds; null: there is none
  std::string message;
};

TEST_F(HostStartupTest, ClientThatCannotStartIsReportedAndAKeyAwaited) {
  const UnstartableCase cases[] = {
      {"no kel.BAB", nullptr, kNotFoundMessage},
      // DOS loads any other file as a .COM image: only an executable header
      // that does not hold is a bad format.
      {"kel.BAB is an executable whose header is cut short", "MZ\x20\x00", kBadFormatMessage},
  };
  for (const UnstartableCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    fs::remove(dir_ / "kel.BAB", ec);
    if (c.file != nullptr) write_file("kel.BAB", c.file);
    sys::FarPtr previous;
    sys::FarPtr int61_after;
    uint16_t key_left = 0;
    bool key_left_found = false;
    before_ = [&](pc::Machine& m) { previous = install_previous_int61(m); };
    after_ = [&](pc::Machine& m) {
      int61_after = m.vector(0x61);
      sys::Regs r;
      r.ah() = 0x01;  // key waiting?
      m.int86(0x16, r);
      key_left_found = !r.zero();
      key_left = r.ax;
    };

    // Two keys typed once the host waits: it takes one, and ends.
    script("sync\ntype ab\n");
    EXPECT_EQ(run(), host::kExitClientNotStarted) << err_;
    EXPECT_EQ(out_, as_console(banner_text() + c.message + kPressAKey));
    EXPECT_TRUE(int61_after == previous);
    EXPECT_TRUE(key_left_found);
    EXPECT_EQ(key_left & 0xFF, 'b');

    // Without a key the host waits for one until the input runs out; the
    // client that did not start is the reason.
    setting("KEL_EM_SCRIPT", "");
    EXPECT_EQ(run(), host::kExitClientNotStarted);
    EXPECT_NE(err_.find("input ran out"), std::string::npos);
    EXPECT_EQ(out_, as_console(banner_text() + c.message + kPressAKey));
  }
}

// Whether the DOS environment at `segment` holds the string.
bool environment_has(pc::Machine& m, uint16_t segment, const std::string& text) {
  std::string s;
  for (uint32_t at = uint32_t{segment} << 4;; ++at) {
    const uint8_t c = m.memory().read8(at);
    if (c != 0) {
      s += char(c);
      continue;
    }
    if (s.empty()) return false;
    if (s == text) return true;
    s.clear();
  }
}

struct ClientStart {
  std::vector<uint8_t> tail;  // PSP:80h to PSP:FFh
  std::vector<uint8_t> fcb1, fcb2;
  bool environment_copied = false;
};

TEST_F(HostStartupTest, ClientGetsTheArgumentsAsTypedAndACopyOfTheEnvironment) {
  struct Case {
    std::vector<std::string> args;
    std::string tail;
  };
  const Case cases[] = {
      {{}, ""},
      {{"/NM", "/Q"}, " /NM /Q"},
      {{"/nm", "/ega", "/LPT3", "/LPT2"}, " /nm /ega /LPT3 /LPT2"},
  };
  const std::string blank_fcb = std::string(1, '\0') + std::string(11, ' ');
  for (const Case& c : cases) {
    SCOPED_TRACE(words(c.args));
    ClientStart start;
    client([&] {
      pc::Machine& m = machine();
      const uint16_t psp = sys::psp_segment();
      for (uint16_t i = 0x80; i < 0x100; ++i)
        start.tail.push_back(sys::peek8(sys::far_ptr(psp, i)));
      for (uint16_t i = 0; i < 12; ++i) {
        start.fcb1.push_back(sys::peek8(sys::far_ptr(psp, uint16_t(0x5C + i))));
        start.fcb2.push_back(sys::peek8(sys::far_ptr(psp, uint16_t(0x6C + i))));
      }
      const uint16_t parent = sys::peek16(sys::far_ptr(psp, 0x16));
      const uint16_t own_environment = sys::peek16(sys::far_ptr(psp, 0x2C));
      const uint16_t host_environment = sys::peek16(sys::far_ptr(parent, 0x2C));
      start.environment_copied = own_environment != host_environment &&
                                 environment_has(m, own_environment, "KEL_TEST=copied") &&
                                 environment_has(m, host_environment, "KEL_TEST=copied");
      return 0;
    });
    EXPECT_EQ(run(c.args, {"PATH=C:\\", "KEL_TEST=copied"}), host::kExitClientRan) << err_;
    ASSERT_EQ(start.tail.size(), 128u);
    EXPECT_EQ(start.tail[0], c.tail.size());
    EXPECT_EQ(std::string(start.tail.begin() + 1, start.tail.begin() + 1 + long(c.tail.size())),
              c.tail);
    EXPECT_EQ(start.tail[1 + c.tail.size()], '\r');
    EXPECT_TRUE(start.environment_copied);
    // Option words are no file names: function 29h stops at the slash and
    // leaves both FCBs on the default drive with blank names.
    EXPECT_EQ(std::string(start.fcb1.begin(), start.fcb1.end()), blank_fcb);
    EXPECT_EQ(std::string(start.fcb2.begin(), start.fcb2.end()), blank_fcb);
  }
}

}  // namespace
}  // namespace host_test
