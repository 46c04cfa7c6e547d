// The menu loop: which keys move the highlight where, and the keys that end
// the catalogue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/mo5_keys.h"
#include "catalogue_view.h"
#include "client/catalogue/activity_table.h"
#include "client/catalogue/menu.h"
#include "client_rig.h"
#include "tests/support/catalogue_keys.h"

namespace client_test {
namespace {

// Plays scripted keys into the catalogue and judges the menu by the highlight left in the planes,
// the events recorded on the way and the exit code. The entries are numbered across two columns,
// so a sideways key changes the index by 1 and a vertical one by 2, modulo 14. A test sets its
// script, and its key-wait hook if it has one, before run_catalogue, then reads the recorder and
// client_result_ once that returns. Where only the effect of a key matters, the hook notes the
// length of the event list at a wait, and the checks start from that index. The last test runs no
// catalogue: it adds up move_of_key directly.
struct MoveCase {
  // Becomes the test's name suffix, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  std::vector<std::string> keys;  // script lines, one key each
  int selected;                   // the entry highlighted afterwards
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in MoveCase's namespace;
// without it a failure would print the struct's raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << c.name;
}

// Expected values are sums of moves modulo 14, starting at entry 0: Up gives 0 - 2 = -2, hence 12.
// In the last row the five moves add up to -1, hence 13; Ctrl+v there is code 0x16, the one that
// also begins an accented letter.
const MoveCase kMoves[] = {
    {"up_from_0_wraps_to_12", {"key Up"}, 12},
    {"left_from_0_wraps_to_13", {"key Left"}, 13},
    {"up_from_1_wraps_to_13", {"key Right", "key Up"}, 13},
    {"down_from_12_wraps_to_0", {"key Up", "key Down"}, 0},
    {"space_from_13_wraps_to_0", {"key Left", "key Space"}, 0},
    {"right_stays_on_the_row", {"key Right"}, 1},
    {"right_from_1_goes_to_the_next_row", {"key Right", "key Right"}, 2},
    {"down_keeps_the_column", {"key Right", "key Down"}, 3},
    {"tab_and_backspace", {"key Tab", "key Tab", "key Backspace"}, 1},
    {"end_moves_back", {"key Down", "key End"}, 1},
    {"letter_does_not_move", {"key Right", "type x"}, 1},
    {"digit_does_not_move", {"key Down", "type 5"}, 2},
    {"function_key_does_not_move", {"key Right", "key F1"}, 1},
    {"accented_letter_moves_back_once", {"key Right", "key Right", "type \xC3\xA9"}, 1},
    {"control_keys_as_their_codes",
     {"key Ctrl+j", "key Ctrl+i", "key Ctrl+k", "key Ctrl+h", "key Ctrl+v"},
     13},
};

class CatalogueMoves : public ClientRig, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(CatalogueMoves, HighlightTheEntry) {
  std::string lines = "sync\n";
  // A sync after each key lets the menu come back to its wait before the next one is sent.
  for (const std::string& key : GetParam().keys) lines += key + "\nsync\n";
  script(lines + "key Esc\n");
  std::vector<int> at_last_wait;
  // Overwritten at every wait, so what remains is the state after the last move; Escape ends the
  // catalogue without another wait.
  on_key_wait_ = [&](int) {
    at_last_wait = highlighted_entries(host_test::host_record(machine()).planes);
  };
  ASSERT_EQ(run_catalogue(), 0) << err_;
  // Comparing the whole list also fails if the old entry was left highlighted beside the new one.
  EXPECT_EQ(at_last_wait, std::vector<int>{GetParam().selected});
}

INSTANTIATE_TEST_SUITE_P(Keys, CatalogueMoves, ::testing::ValuesIn(kMoves),
                         [](const auto& test) { return std::string(test.param.name); });

using CatalogueMenu = ClientRig;

// Each write of a title, plain or highlighted, after the first wait.
std::vector<std::string> titles_written_after(const ChannelRecorder& r, size_t first_event) {
  std::vector<std::string> titles;
  const auto& events = r.events();
  for (size_t i = first_event; i < events.size(); ++i) {
    if (events[i].kind != EventKind::kChannelWrite) continue;
    const std::string s(events[i].bytes.begin(), events[i].bytes.end());
    for (const ExpectedEntry& e : kExpectedEntries) {
      // Matches only a write that holds the title and nothing else; colour and position codes have
      // to arrive in writes of their own.
      if (s == e.title) titles.push_back(s);
    }
  }
  return titles;
}

TEST_F(CatalogueMenu, AccentedLetterRedrawsTheNewTitleTwiceMore) {
  script("sync\ntype \xC3\xA9\nsync\nkey Esc\n");
  size_t first_wait = 0;
  on_key_wait_ = [&](int n) {
    // The event count at the first wait is the index of the next event, which keeps the titles of
    // the initial drawing out of the result.
    if (n == 0) first_wait = recorder_.events().size();
  };
  ASSERT_EQ(run_catalogue(), 0) << err_;
  const std::string t0 = kExpectedEntries[0].title;
  const std::string t13 = kExpectedEntries[13].title;
  // 0x16: entry 0 plain, entry 13 highlighted; 'B' and 'e': entry 13 plain
  // then highlighted in place, twice.
  EXPECT_EQ(titles_written_after(recorder_, first_wait),
            (std::vector<std::string>{t0, t13, t13, t13, t13, t13}));
}

TEST_F(CatalogueMenu, RedrawOfAKeyIsPlainOldThenHighlightedNew) {
  script("sync\nkey Right\nsync\nkey Esc\n");
  size_t first_wait = 0;
  on_key_wait_ = [&](int n) {
    if (n == 0) first_wait = recorder_.events().size();
  };
  ASSERT_EQ(run_catalogue(), 0) << err_;
  std::vector<uint8_t> after;
  const auto& events = recorder_.events();
  for (size_t i = first_wait; i < events.size(); ++i) {
    if (events[i].kind == EventKind::kChannelWrite) {
      after.insert(after.end(), events[i].bytes.begin(), events[i].bytes.end());
    }
  }
  // Colours 6 on 0, then a position: rows count from 0x40 and columns from 0x41, so 43 44 is row
  // 3, column 3.
  std::vector<uint8_t> want = {0x1B, 0x46, 0x1B, 0x50, 0x1F, 0x43, 0x44};
  const std::string t0 = kExpectedEntries[0].title;
  want.insert(want.end(), t0.begin(), t0.end());
  // The new title is on the same row, at column 0x58 - 0x41 = 23, and 1B 7B turns on inverse for
  // it.
  want.insert(want.end(), {0x0D, 0x0A, 0x1F, 0x43, 0x58, 0x1B, 0x7B});
  const std::string t1 = kExpectedEntries[1].title;
  want.insert(want.end(), t1.begin(), t1.end());
  want.insert(want.end(), {0x0D, 0x0A});
  // Then Escape's clear.
  ASSERT_GE(after.size(), want.size());
  // Only the beginning is compared, because the bytes of Escape's clear follow in the same stream.
  EXPECT_EQ(std::vector<uint8_t>(after.begin(), after.begin() + long(want.size())), want);
}

TEST_F(CatalogueMenu, ControlCEndsAtOnceWithoutClearing) {
  script("sync\nkey Right\nsync\nkey Ctrl+c\n");
  size_t first_wait = 0;
  on_key_wait_ = [&](int n) {
    // Wait 1 is the one after Right, so the redraw for that key is already recorded and any later
    // channel write comes from Ctrl+C.
    if (n == 1) first_wait = recorder_.events().size();
  };
  ASSERT_EQ(run_catalogue(), 0) << err_;
  EXPECT_EQ(client_result_.code, 1);
  const auto& events = recorder_.events();
  bool left = false;
  for (size_t i = first_wait; i < events.size(); ++i) {
    const Event& e = events[i];
    EXPECT_NE(e.kind, EventKind::kChannelWrite) << "written after Ctrl+C";
    if (e.kind == EventKind::kService && e.in.ah() == 29) left = true;
    if (e.kind == EventKind::kDos && e.in.ah() == 0x3E) {
      // The loop goes through events in order, so `left` is true here only if service 29 came
      // before the handle was closed.
      EXPECT_TRUE(left) << "closed before leaving graphics mode";
      EXPECT_EQ(e.in.bx, recorder_.captured_handle());
    }
    EXPECT_FALSE(e.kind == EventKind::kDos && e.in.ah() == 0x4B) << "no activity started";
  }
  EXPECT_TRUE(left);
}

TEST_F(CatalogueMenu, ControlBLeavesLikeEscape) {
  script("sync\nkey Ctrl+b\n");
  ASSERT_EQ(run_catalogue(), 0) << err_;
  EXPECT_EQ(client_result_.code, 0);
  const std::vector<uint8_t> bytes = recorder_.channel_bytes();
  const std::vector<uint8_t> clear = {0x1B, 0x46, 0x1B, 0x50, 0x1B, 0x20, 0x60, 0x0C};
  ASSERT_GE(bytes.size(), clear.size());
  // The clear is looked for at the tail, since the whole drawing of the menu comes before it.
  EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 8, bytes.end()), clear);
}

// The keys the tests of every module take to an entry lead the menu there,
// the shorter way round.
TEST(CatalogueKeys, LeadTheMenuToEachEntry) {
  for (int16_t index = 0; index < client::kActivityCount; ++index) {
    int16_t selection = 0;
    const std::vector<test_support::CatalogueKey> keys = test_support::keys_to_entry(index);
    for (const test_support::CatalogueKey& k : keys) {
      const std::string name = k.script_name;
      // Any name other than the first three counts as Left.
      const uint8_t code = name == "Down"    ? api::kMo5KeyDown
                           : name == "Up"    ? api::kMo5KeyUp
                           : name == "Right" ? api::kMo5KeyRight
                                             : api::kMo5KeyLeft;
      // Adding the count first keeps the dividend from going negative, which % would carry into
      // the result: Up from 0 gives (0 - 2 + 14) % 14 = 12.
      selection = int16_t((selection + client::move_of_key(code) + client::kActivityCount) %
                          client::kActivityCount);
    }
    EXPECT_EQ(selection, index);
    // Entry 7 is the farthest: three times Down and one Right, 2 + 2 + 2 + 1, makes four keys, and
    // going backwards takes as many.
    EXPECT_LE(keys.size(), 4u) << "entry " << index << " the long way round";
  }
  // Looks up an entry by its module file; a name that no entry has gives -1, which is not a valid
  // index.
  EXPECT_EQ(test_support::first_entry_of("OPRESTE.ZUK"), 3);
  EXPECT_EQ(test_support::first_entry_of("NOWHERE.ZUK"), -1);
}

}  // namespace
}  // namespace client_test
