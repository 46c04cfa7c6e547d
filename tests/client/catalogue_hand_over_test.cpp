// Enter: the hand-over to an activity module, and the reports of the ways
// it can fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue_view.h"
#include "client/catalogue/catalogue_data.h"
#include "client/catalogue/error_report.h"
#include "client_rig.h"
#include "sys/machine.h"

namespace client_test {
namespace {

// The script that moves from entry 0 to `entry` with Down and Right, then
// presses Enter.
std::string choose(int entry) {
  std::string s = "sync\n";
  for (int i = 0; i < entry / 2; ++i) s += "key Down\nsync\n";
  if (entry % 2 == 1) s += "key Right\nsync\n";
  return s + "key Enter\n";
}

std::vector<uint8_t> bytes_of(const std::string& s) {
  return {s.begin(), s.end()};
}

// Text around a number.
std::string around(const char* before, int n, const char* after) {
  std::ostringstream s;
  s << before << n << after;
  return s.str();
}

class CatalogueHandOver : public ClientRig {
 protected:
  size_t exec_index() const { return client_exec_index(); }
  std::vector<uint8_t> channel_bytes_after(size_t from) const {
    std::vector<uint8_t> all;
    const auto& events = recorder_.events();
    for (size_t i = from; i < events.size(); ++i) {
      if (events[i].kind == EventKind::kChannelWrite) {
        all.insert(all.end(), events[i].bytes.begin(), events[i].bytes.end());
      }
    }
    return all;
  }
  std::vector<uint8_t> services_after(size_t from) const {
    std::vector<uint8_t> codes;
    const auto& events = recorder_.events();
    for (size_t i = from; i < events.size(); ++i) {
      if (events[i].kind == EventKind::kService) codes.push_back(events[i].in.ah());
    }
    return codes;
  }
  // Whether `piece` occurs in `bytes`.
  static bool contains(const std::vector<uint8_t>& bytes, const std::string& piece) {
    return std::search(bytes.begin(), bytes.end(), piece.begin(), piece.end()) != bytes.end();
  }
};

struct ModuleCase {
  const char* name;
  int entry;
};

void PrintTo(const ModuleCase& c, std::ostream* os) {
  *os << c.name;
}

class StartsTheModule : public CatalogueHandOver,
                        public ::testing::WithParamInterface<ModuleCase> {};

TEST_P(StartsTheModule, WithItsVariantThroughTheSameHandle) {
  const ExpectedEntry& entry = kExpectedEntries[GetParam().entry];
  add_module(entry.module_file);
  script(choose(GetParam().entry) + "sync\nkey a\n");
  ScreenText module_screen;
  std::vector<uint8_t> capitals;  // forme bytes of the four cells, line 0 first
  int waits = 0;
  on_key_wait_ = [&](int n) {
    waits = n + 1;
    // The module's wait: it comes after the catalogue's EXEC.
    if (exec_index() == recorder_.events().size()) return;
    module_screen = screen_text();
    for (int column = 8; column < 12; ++column) {
      for (int line = 0; line < 8; ++line) {
        capitals.push_back(host_planes().forme[cell_offset(12, column, line)]);
      }
    }
  };
  ASSERT_EQ(run_catalogue(), 0) << err_;

  const size_t exec = exec_index();
  const auto& events = recorder_.events();
  ASSERT_LT(exec, events.size()) << "no EXEC";
  EXPECT_EQ(events[exec].text, entry.module_file);
  const std::string tail = around(" ", entry.variant, "\r");
  EXPECT_EQ(events[exec].bytes, bytes_of(tail));

  // Graphics mode left and the channel closed before the module starts.
  const uint16_t channel = recorder_.captured_handle();
  bool left = false, closed = false;
  for (size_t i = 0; i < exec; ++i) {
    const Event& e = events[i];
    if (e.kind == EventKind::kService && e.in.ah() == 29) left = true;
    if (e.kind == EventKind::kDos && e.in.ah() == 0x3E && e.in.bx == channel) closed = left;
  }
  EXPECT_TRUE(closed);

  // The module opened the host like a client and got the catalogue's handle.
  const std::vector<uint8_t> module_services = services_after(exec);
  ASSERT_FALSE(module_services.empty());
  EXPECT_EQ(module_services.front(), 10);
  int module_creates = 0;
  for (size_t i = exec; i < events.size(); ++i) {
    if (events[i].kind == EventKind::kDos && events[i].in.ah() == 0x3C) {
      ++module_creates;
      EXPECT_EQ(events[i].text, "nul");
      EXPECT_EQ(events[i].out.ax, channel);
    }
  }
  EXPECT_EQ(module_creates, 1);
  const std::vector<uint8_t> module_text = channel_bytes_after(exec);
  EXPECT_TRUE(contains(module_text, around("variante ", entry.variant, " ")));

  // What the module showed, while it waited for its key.
  ASSERT_EQ(module_screen.size(), 25u);
  EXPECT_EQ(module_screen[10].substr(8, 11), around("variante ", entry.variant, " "));
  EXPECT_EQ(module_screen[8].substr(8, 14), "MODULE D'ESSAI");
  // The capitals A, M, Y, N that the catalogue defined (codes 184 to 187)
  // are still the host's.
  EXPECT_EQ(capitals, (std::vector<uint8_t>{0x00, 0x18, 0x24, 0x24, 0x42, 0x7E, 0x42, 0x00,  //
                                            0x00, 0x42, 0x66, 0x5A, 0x42, 0x42, 0x42, 0x00,  //
                                            0x00, 0x41, 0x22, 0x14, 0x08, 0x08, 0x08, 0x00,  //
                                            0x00, 0x42, 0x62, 0x52, 0x4A, 0x46, 0x42, 0x00}));

  // The catalogue ended with the module and never drew its menu again.
  EXPECT_EQ(client_result_.code, entry.variant);
  EXPECT_EQ(module_services.back(), 29);
  EXPECT_EQ(waits, GetParam().entry / 2 + GetParam().entry % 2 + 2);
}

INSTANTIATE_TEST_SUITE_P(Entries, StartsTheModule,
                         ::testing::Values(ModuleCase{"opreste_variant_0", 3},
                                           ModuleCase{"cra_gost_variant_3", 7},
                                           ModuleCase{"velucrav_variant_2", 13}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(CatalogueHandOver, MissingModuleIsReportedAsError53OnLine160) {
  script(choose(4) + "sync\nkey a\n");
  ScreenText report;
  on_key_wait_ = [&](int) {
    if (exec_index() < recorder_.events().size()) report = screen_text();
  };
  ASSERT_EQ(run_catalogue(), 0) << err_;
  const size_t exec = exec_index();
  ASSERT_LT(exec, recorder_.events().size());
  EXPECT_EQ(recorder_.events()[exec].text, "BELOT.ZUK");
  EXPECT_TRUE(recorder_.events()[exec].out.carry());

  // Graphics mode entered anew for the report, left after the key.
  const std::vector<uint8_t> services = services_after(exec);
  ASSERT_FALSE(services.empty());
  EXPECT_EQ(services.front(), 10);
  EXPECT_EQ(services.back(), 29);
  EXPECT_EQ(channel_bytes_after(exec), bytes_of("Erreur  53   ligne  160   adresse  19200 \r\n"));
  // Forty-one characters: the last space goes to the next row.
  ASSERT_EQ(report.size(), 25u);
  EXPECT_EQ(report[0], "Erreur  53   ligne  160   adresse  19200");
  EXPECT_EQ(report[1], std::string(40, ' '));
  EXPECT_EQ(client_result_.code, client::kCatalogueFailed);
}

// DOS asks the critical-error handler about a failing disk while it looks
// for the module; the catalogue answers "ignore" and reports the disk's
// error rather than DOS's own result.
TEST_F(CatalogueHandOver, DiskErrorIsReportedByItsCriticalErrorCode) {
  script(choose(4) + "sync\nkey a\n");
  uint8_t answer = 0xEE;
  recorder_.on_dos([&](const sys::Regs& f) {
    if (f.ah() != 0x4B) return;
    sys::Regs r;
    r.ax = 0x1A00;  // a read of drive A:
    r.di = 0x0002;  // drive not ready
    machine().int86(0x24, r);
    answer = r.al();
  });
  ASSERT_EQ(run_catalogue(), 0) << err_;
  EXPECT_EQ(answer, 0) << "ignore";
  EXPECT_EQ(channel_bytes_after(exec_index()),
            bytes_of("Erreur  71   ligne  160   adresse  19200 \r\n"));
}

// DOS memory calls of the client's own.
uint16_t largest_free_block() {
  sys::Regs r;
  r.ah() = 0x48;
  r.bx = 0xFFFF;
  sys::int86(0x21, r);
  return r.bx;
}
void allocate(uint16_t paragraphs) {
  sys::Regs r;
  r.ah() = 0x48;
  r.bx = paragraphs;
  sys::int86(0x21, r);
  ASSERT_FALSE(r.carry());
}
void resize_own_block(uint16_t paragraphs) {
  sys::Regs r;
  r.ah() = 0x4A;
  r.es = sys::psp_segment();
  r.bx = paragraphs;
  sys::int86(0x21, r);
  ASSERT_FALSE(r.carry());
}
constexpr uint16_t kCatalogueParagraphs = uint16_t(16 + (sizeof(client::CatalogueData) + 15) / 16);

TEST_F(CatalogueHandOver, ModuleTooBigForTheMemoryLeftGoesToTheConsole) {
  if (!runs_the_catalogues_own_code()) GTEST_SKIP() << "the memory is taken as the catalogue";
  add_module("OPRESTE.ZUK");
  // All the memory above the catalogue taken but a few paragraphs.
  before_client_ = [] {
    resize_own_block(kCatalogueParagraphs);
    allocate(uint16_t(largest_free_block() - 8));
  };
  script(choose(3));
  ASSERT_EQ(run_catalogue(), 0) << err_;
  const size_t exec = exec_index();
  ASSERT_LT(exec, recorder_.events().size());
  EXPECT_TRUE(recorder_.events()[exec].out.carry());
  EXPECT_EQ(recorder_.events()[exec].out.ax, 8);
  EXPECT_EQ(recorder_.dos_string_text(), "\rErreur 258 ");
  EXPECT_TRUE(services_after(exec).empty()) << "no report on the emulated screen";
  EXPECT_EQ(client_result_.code, client::kCatalogueFailed);
}

TEST_F(CatalogueHandOver, CatalogueTooBigForItsBlockSaysSoBeforeAnythingElse) {
  if (!runs_the_catalogues_own_code()) GTEST_SKIP() << "the catalogue's own size is claimed";
  claimed_size_ = 0xFFF0;
  before_client_ = [] {
    resize_own_block(kCatalogueParagraphs);
    allocate(largest_free_block());
  };
  ASSERT_EQ(run_catalogue(), 0) << err_;
  EXPECT_EQ(recorder_.dos_string_text(),
            "Programme trop gros pour \x88tre charg\x82 en m\x82moire\r\n");
  EXPECT_TRUE(recorder_.service_calls().empty());
  EXPECT_EQ(client_result_.code, client::kCatalogueFailed);
}

// With every handle taken the text channel cannot be created: the error
// report could not show, so the console says it.
TEST_F(CatalogueHandOver, ChannelThatCannotBeCreatedGoesToTheConsole) {
  if (!runs_the_catalogues_own_code()) GTEST_SKIP() << "the handles are taken as the catalogue";
  before_client_ = [] {
    for (;;) {
      sys::Regs r;
      r.ah() = 0x45;  // duplicate standard output
      r.bx = 1;
      sys::int86(0x21, r);
      if (r.carry()) break;
    }
  };
  ASSERT_EQ(run_catalogue(), 0) << err_;
  EXPECT_EQ(recorder_.dos_string_text(), "\rErreur 67  au cpt-pgm : 15360 ");
  EXPECT_TRUE(recorder_.channel_writes().empty());
  // Graphics mode is left first, so that the message shows on the text screen.
  const auto& events = recorder_.events();
  const auto message = std::find_if(events.begin(), events.end(), [](const Event& e) {
    return e.kind == EventKind::kDos && e.in.ah() == 0x09;
  });
  ASSERT_NE(message, events.end());
  const auto leave = std::find_if(events.begin(), message, [](const Event& e) {
    return e.kind == EventKind::kService && e.in.ah() == 29;
  });
  EXPECT_NE(leave, message);
  EXPECT_EQ(client_result_.code, client::kCatalogueFailed);
}

// Number 0 stands for a break: the report shows the line label alone.
TEST_F(CatalogueHandOver, BreakReportShowsTheLineAlone) {
  script("sync\nkey a\n");
  ScreenText report;
  on_key_wait_ = [&](int) { report = screen_text(); };
  ASSERT_EQ(run_binding([] { client::error_report(0, 160, 19200); }), 0) << err_;
  EXPECT_EQ(recorder_.channel_bytes(), bytes_of("Break in  160 \r\n"));
  ASSERT_EQ(report.size(), 25u);
  EXPECT_EQ(report[0].substr(0, 15), "Break in  160  ");
  EXPECT_EQ(recorder_.service_calls().back().in.ah(), 29);
}

}  // namespace
}  // namespace client_test
