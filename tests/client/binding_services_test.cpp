// The binding's service calls: the register block, the session with the
// host, the glyph table, and the keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "client/binding/binding_state.h"
#include "client/binding/error_numbers.h"
#include "client/binding/host_binding.h"
#include "client_rig.h"

namespace client_test {
namespace {

using client::kKeep;

// Service codes in the order of the calls, taken from AH on entry; comparing the whole list also
// rules out extra calls.
std::vector<uint8_t> services_called(const ChannelRecorder& r) {
  std::vector<uint8_t> codes;
  for (const Event& e : r.service_calls()) codes.push_back(e.in.ah());
  return codes;
}

// Index of the first event matching, or -1.
template <class Match>
int first_event(const ChannelRecorder& r, Match match) {
  // Callers must check the result before they use it as an index. A comparison with an earlier
  // index that is already known to be 0 or more rejects -1 as well.
  const auto& events = r.events();
  for (size_t i = 0; i < events.size(); ++i) {
    if (match(events[i])) return int(i);
  }
  return -1;
}

// The kind must be tested too, because services and DOS functions both carry their number in AH.
bool is_service(const Event& e, uint8_t code) {
  return e.kind == EventKind::kService && e.in.ah() == code;
}
bool is_dos(const Event& e, uint8_t function) {
  return e.kind == EventKind::kDos && e.in.ah() == function;
}

using BindingSession = ClientRig;

TEST_F(BindingSession, OpenEntersGraphicsThenCreatesNulThenSetsTheNoteParameters) {
  ASSERT_EQ(run_binding([] { EXPECT_EQ(client::host_open(), 0); }), 0) << err_;
  const auto& events = recorder_.events();
  const int enter = first_event(recorder_, [](const Event& e) { return is_service(e, 10); });
  ASSERT_GE(enter, 0);
  // AH is service 10 and AL is 1.
  EXPECT_EQ(events[enter].in.ax, 0x0A01);
  // The host captures the first file created or opened after its hook:
  // the channel must be that file.
  const int create =
      first_event(recorder_, [](const Event& e) { return is_dos(e, 0x3C) || is_dos(e, 0x3D); });
  ASSERT_GT(create, enter);
  EXPECT_EQ(events[create].in.ah(), 0x3C);
  EXPECT_EQ(events[create].in.cx, 0) << "attribute";
  EXPECT_EQ(events[create].text, "nul");
  ASSERT_TRUE(recorder_.captured());
  EXPECT_EQ(recorder_.captured_handle(), events[create].out.ax);

  struct Note {
    uint16_t selector, value;
    // Lets the vectors of notes be compared as a whole, order included.
    bool operator==(const Note&) const = default;
  };
  std::vector<Note> notes;
  // Starts at the create, so the four notes must come after it. The full list of services below
  // also has just four calls of 22, which leaves none before it.
  for (size_t i = size_t(create); i < events.size(); ++i) {
    if (is_service(events[i], 22)) notes.push_back({events[i].in.cx, events[i].in.si});
  }
  EXPECT_EQ(notes, (std::vector<Note>{{5, 5}, {2, 4}, {4, 24}, {3, 5}}));
  EXPECT_EQ(services_called(recorder_), (std::vector<uint8_t>{10, 22, 22, 22, 22}));
  EXPECT_TRUE(recorder_.channel_writes().empty());
}

TEST_F(BindingSession, CloseLeavesGraphicsBeforeClosingTheChannel) {
  ASSERT_EQ(run_binding([] {
              ASSERT_EQ(client::host_open(), 0);
              client::host_close();
            }),
            0);
  const auto& events = recorder_.events();
  const int leave = first_event(recorder_, [](const Event& e) { return is_service(e, 29); });
  ASSERT_GE(leave, 0);
  // AH is service 29 and AL is 0, the counterpart of the 0A01h sent on opening.
  EXPECT_EQ(events[leave].in.ax, 0x1D00);
  const int close = first_event(recorder_, [](const Event& e) { return is_dos(e, 0x3E); });
  ASSERT_GT(close, leave) << "the close goes to DOS once the hook has gone";
  EXPECT_EQ(events[close].in.bx, recorder_.captured_handle());
}

TEST_F(BindingSession, OpeningTwiceIsRefusedBeforeDosIsAsked) {
  uint16_t second = 0;
  ASSERT_EQ(run_binding([&second] {
              ASSERT_EQ(client::host_open(), 0);
              // The result is stored and checked after the run, together with the number of
              // creates: one create means the second opening stopped before it reached DOS.
              second = client::host_open();
            }),
            0);
  EXPECT_EQ(second, client::kFileAlreadyOpen);
  EXPECT_EQ(recorder_.dos_calls(0x3C).size(), 1u);
}

TEST_F(BindingSession, ReopenedAfterCloseGetsTheSameHandle) {
  ASSERT_EQ(run_binding([] {
              ASSERT_EQ(client::host_open(), 0);
              client::host_close();
              ASSERT_EQ(client::host_open(), 0);
              client::print_text("x");
              client::host_close();
            }),
            0);
  const auto creates = recorder_.dos_calls(0x3C);
  ASSERT_EQ(creates.size(), 2u);
  // The second create can return the same handle only if the close really gave the first one back.
  EXPECT_EQ(creates[0].out.ax, creates[1].out.ax);
  EXPECT_EQ(recorder_.channel_bytes(), std::vector<uint8_t>{'x'});
}

// The block is loaded whole: words the client does not set go to the host
// as the previous call left them.
TEST_F(BindingSession, RegisterBlockKeepsWhatThePreviousCallReturned) {
  ASSERT_EQ(run_binding([] {
              // Each register gets a value of its own, so a swapped or cleared word would show.
              // The two calls need no open host.
              client::RegisterBlock& b = client::binding().registers;
              b.bx = 0xB0B1;
              b.dx = 0xD0D1;
              b.di = 0xD2D3;
              b.bp = 0xB2B3;
              b.ds = 0x1D1D;
              b.es = 0x1E1E;
              client::note_parameter(4, 24);
              client::key_poll();
            }),
            0);
  const auto calls = recorder_.service_calls();
  ASSERT_EQ(calls.size(), 2u);
  // The second call sets nothing but AX, so its input shows what the block held after the first
  // call: CX and SI as the host returned them, the others as set above.
  const sys::Regs& poll = calls[1].in;
  EXPECT_EQ(poll.ax, 0x1900);
  EXPECT_EQ(calls[0].in.cx, 4);
  EXPECT_EQ(calls[0].in.si, 24);
  // Service 22 gives the previous value back in SI.
  EXPECT_EQ(poll.cx, calls[0].out.cx);
  EXPECT_EQ(poll.si, calls[0].out.si);
  EXPECT_EQ(poll.bx, 0xB0B1);
  EXPECT_EQ(poll.dx, 0xD0D1);
  EXPECT_EQ(poll.di, 0xD2D3);
  EXPECT_EQ(poll.bp, 0xB2B3);
  EXPECT_EQ(poll.ds, 0x1D1D);
  EXPECT_EQ(poll.es, 0x1E1E);
}

TEST_F(BindingSession, RegisterBlockStoresTheReturnedFlags) {
  uint16_t flags = 0;
  uint16_t returned = 0;
  ASSERT_EQ(run_binding([&] {
              client::key_poll();
              // Copied inside the run, straight after the call, before another service can
              // overwrite the block.
              flags = client::binding().registers.flags;
              returned = client::binding().registers.ax;
            }),
            0);
  const auto calls = recorder_.service_calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(flags, calls[0].out.flags);
  EXPECT_EQ(returned, calls[0].out.ax);
}

// Glyph 56 of the catalogue, an upright capital A, rows top to bottom.
constexpr uint8_t kCapitalA[8] = {0x00, 0x18, 0x24, 0x24, 0x42, 0x7E, 0x42, 0x00};

TEST_F(BindingSession, GlyphDefineWritesIntoTheHostsTableBottomRowFirst) {
  uint8_t stored[8] = {};
  uint8_t recognised = 0;
  ASSERT_EQ(run_binding([&] {
              ASSERT_EQ(client::host_open(), 0);
              client::glyph_define(56, kCapitalA);
              const sys::FarPtr table = host_test::host_record(machine()).screen.ext_glyph_table;
              // Glyphs take 8 bytes each, so glyph 56 starts at 56 * 8 = 448.
              for (uint16_t j = 0; j < 8; ++j) {
                stored[j] = machine().memory().read8(table.plus(uint16_t(448 + j)).linear());
              }
              client::text_at(0, 5, kKeep);
              // Codes of the extended table start at 128, so glyph 56 is printed as 128 + 56 =
              // 184.
              static const uint8_t kCode[] = {184};
              client::print_bytes(kCode, 1);
              sys::Regs r;
              // Asks the host what it sees in the cell just printed. SI counts columns from 1, so
              // column 0 of text_at is 1 here, while CL holds row 5 unchanged.
              r.si = 1;
              r.cl() = 5;
              r.al() = 128;  // the base font and the whole built-in extended table
              recognised = recorder_.host_service(23, r).al();
              client::host_close();
            }),
            0);
  // The rows of kCapitalA in reverse: its row 1, 18h, is found at index 6. The letter differs from
  // top to bottom, so an unreversed copy would not match.
  const uint8_t want[8] = {0x00, 0x42, 0x7E, 0x42, 0x24, 0x24, 0x18, 0x00};
  EXPECT_TRUE(std::equal(stored, stored + 8, want));
  EXPECT_EQ(recognised, 184) << "the cell shows the shape defined for code 184";
}

TEST_F(BindingSession, GlyphDefineLendsTheTableOutAndTakesItBack) {
  sys::FarPtr before, after;
  ASSERT_EQ(run_binding([&] {
              ASSERT_EQ(client::host_open(), 0);
              before = host_test::host_record(machine()).screen.ext_glyph_table;
              client::glyph_define(3, kCapitalA);
              after = host_test::host_record(machine()).screen.ext_glyph_table;
            }),
            0);
  EXPECT_EQ(after, before);
  const auto& events = recorder_.events();
  // Pointers into the recorder's own events, not copies, so that the distance between the two
  // calls can be measured below.
  std::vector<const Event*> table_calls;
  for (const Event& e : events) {
    if (is_service(e, 15)) table_calls.push_back(&e);
  }
  ASSERT_EQ(table_calls.size(), 2u);
  // The first call passes a null table and gets the old address back in SI and CX; the second must
  // hand that same address in again.
  EXPECT_EQ(table_calls[0]->in.si, 0);
  EXPECT_EQ(table_calls[0]->in.cx, 0);
  EXPECT_EQ(table_calls[1]->in.si, table_calls[0]->out.si);
  EXPECT_EQ(table_calls[1]->in.cx, table_calls[0]->out.cx);
  EXPECT_EQ(table_calls[0]->out.si, before.seg);
  EXPECT_EQ(table_calls[0]->out.cx, before.off);
  // Nothing may be printed while the host holds a null table.
  EXPECT_EQ(table_calls[1] - table_calls[0], 1);
}

using BindingKeys = ClientRig;

TEST_F(BindingKeys, NoKeyGivesNothingWithoutReadingOne) {
  // Starts with a length of 1 and a filler code, so the length of 0 has to come from key_get and
  // not from an untouched result.
  client::KeyText got{1, {0xEE}};
  ASSERT_EQ(run_binding([&got] { got = client::key_get(); }), 0);
  EXPECT_EQ(got.length, 0);
  // Service 25 polls and 27 reads; a single 25 shows that no read was tried.
  EXPECT_EQ(services_called(recorder_), std::vector<uint8_t>{25});
}

TEST_F(BindingKeys, WaitingKeyIsReadWithService27) {
  script("sync\nkey a\n");
  client::KeyText got{};
  ASSERT_EQ(run_binding([&got] { got = client::keys_wait(1); }), 0);
  ASSERT_EQ(got.length, 1);
  EXPECT_EQ(got.codes[0], 'a');
  const auto calls = recorder_.service_calls();
  // The wait may poll several times before the key is there, so only the last two calls are fixed:
  // a poll with 25 in AH, then the read with 27.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2].in.ax, 0x1900);
  EXPECT_EQ(calls.back().in.ax, 0x1B00);
}

// An accented letter comes as three codes: one wait for one character
// returns the first, the next two the accent and the base letter.
TEST_F(BindingKeys, AccentedLetterArrivesAsThreeCharacters) {
  script("sync\ntype \xC3\xA9\n");  // é
  std::vector<uint8_t> one_by_one;
  ASSERT_EQ(run_binding([&one_by_one] {
              // Each wait asks for one character, so the codes still to come must be kept for the
              // next call and not dropped with the first.
              for (int i = 0; i < 3; ++i) one_by_one.push_back(client::keys_wait(1).codes[0]);
            }),
            0);
  EXPECT_EQ(one_by_one, (std::vector<uint8_t>{0x16, 'B', 'e'}));
}

TEST_F(BindingKeys, WaitForSeveralCollectsThemInOrder) {
  // The two hex escapes are the UTF-8 bytes of the letter. The x behind them is not a hex digit,
  // so it ends the second escape and is typed as a key of its own.
  script("sync\ntype \xC3\xA9x\n");  // é then x
  client::KeyText got{};
  ASSERT_EQ(run_binding([&got] { got = client::keys_wait(4); }), 0);
  // Two typed characters fill a wait for four, because the accented one counts as three codes.
  ASSERT_EQ(got.length, 4);
  EXPECT_EQ(std::vector<uint8_t>(got.codes, got.codes + 4),
            (std::vector<uint8_t>{0x16, 'B', 'e', 'x'}));
}

TEST_F(BindingKeys, ControlCLeavesGraphicsClosesTheChannelAndEnds) {
  script("sync\nkey Ctrl+c\n");
  bool went_on = false;
  ASSERT_EQ(run_binding([&went_on] {
              ASSERT_EQ(client::host_open(), 0);
              client::print_text("A");
              // Ctrl+C ends the program inside this call, so the two lines after it must not run.
              // run_binding still returns 0; the program's own exit code is checked separately and
              // is 1.
              client::keys_wait(1);
              went_on = true;
              client::print_text("B");
            }),
            0);
  EXPECT_FALSE(went_on);
  EXPECT_EQ(client_result_.code, 1);
  const auto& events = recorder_.events();
  const int leave = first_event(recorder_, [](const Event& e) { return is_service(e, 29); });
  const int close = first_event(recorder_, [](const Event& e) { return is_dos(e, 0x3E); });
  // DOS function 4Ch ends the program. The checks below chain leave, close and end in that order,
  // and each also fails if its event is missing, since -1 cannot be greater than an index already
  // found.
  const int end = first_event(recorder_, [](const Event& e) { return is_dos(e, 0x4C); });
  ASSERT_GE(leave, 0);
  ASSERT_GT(close, leave);
  EXPECT_EQ(events[close].in.bx, recorder_.captured_handle());
  ASSERT_GT(end, close);
  // Only what was printed before: no clearing, nothing after.
  EXPECT_EQ(recorder_.channel_bytes(), std::vector<uint8_t>{'A'});
}

}  // namespace
}  // namespace client_test
