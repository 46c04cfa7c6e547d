// The keyboard as the client sees it through INT 61h: key waiting (25), read
// key (27) and capitals lock (18), fed by the machine's keyboard as a user
// types.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "pc/core/bios_data_area.h"
#include "pc/input/key_codes.h"
#include "pc/input/keyboard.h"
#include "regs_match.h"
#include "sys/machine.h"
#include "tests/support/host_record.h"
#include "tests/support/host_rig.h"

namespace host_test {
namespace {

namespace key = pc::key;

constexpr uint8_t kCapsLock = 18;
constexpr uint8_t kKeyWaiting = 25;
constexpr uint8_t kReadKey = 27;
constexpr uint8_t kShift = pc::bda::kLeftShiftDown;
constexpr uint8_t kCtrl = pc::bda::kCtrlDown;
constexpr uint8_t kAlt = pc::bda::kAltDown;
constexpr uint16_t kCallFlags = sys::kInterruptFlag | 0x0CD5;
const sys::FarPtr kFlagByte = sys::far_ptr(0x0040, 0x0017);

// A key as the user gives it: a key of the US keyboard with the shift keys
// held, or a code page 437 character typed through a French layout.
struct Input {
  bool is_char;
  uint16_t key;
  uint8_t shifts;
  uint8_t cp437;
};
Input tap(uint16_t k, uint8_t shifts = 0) {
  return {false, k, shifts, 0};
}
Input typed(uint8_t cp437) {
  return {true, 0, 0, cp437};
}

void feed(pc::Machine& m, const std::vector<Input>& inputs) {
  for (const Input& i : inputs) {
    if (i.is_char) {
      m.keyboard().type(i.cp437);
    } else {
      m.keyboard().tap(i.key, i.shifts);
    }
  }
  // The keyboard interrupt runs at the next pump point with interrupts on.
  sys::enable_interrupts();
}

// INT 61h with every register distinct; AL is the only result any of the
// three services may give, so every other word must come back as it went.
uint8_t call(uint8_t service, uint8_t al = 0x5A) {
  const sys::Regs in = distinctive_registers(service, al, kCallFlags);
  sys::Regs out = in;
  sys::int86(0x61, out);
  sys::Regs want = in;
  if (service != kCapsLock) want.al() = out.al();
  EXPECT_TRUE(same_registers(out, want)) << "service " << int{service};
  return out.al();
}

// One client call pair: key waiting, then read key, after feeding `keys`.
struct Step {
  std::vector<Input> keys;
  uint8_t waiting;        // what key waiting answers first
  uint8_t code;           // what read key answers next
  int bios_keys;          // keys left in the BIOS buffer afterwards
  uint8_t pending_count;  // the translation state afterwards
  uint8_t accent_pending;
};

struct KeyCase {
  std::string name;
  std::vector<Step> steps;
};

struct Seen {
  uint8_t waiting, code;
  int bios_keys;
  uint8_t pending_count, accent_pending;
};

class KeyboardServicesTest : public HostRig {
 protected:
  // Without a script a headless run ends a program that polls in vain; the
  // user here just has not typed anything yet.
  KeyboardServicesTest() { script("wait 3600\n"); }

  std::vector<Seen> play(const std::vector<Step>& steps) {
    std::vector<Seen> seen;
    client([&] {
      pc::Machine& m = machine();
      for (const Step& s : steps) {
        feed(m, s.keys);
        Seen now{};
        now.waiting = call(kKeyWaiting);
        now.code = call(kReadKey);
        now.bios_keys = bios_keys_waiting();
        const host::KeyState& keys = host_record(m).keys;
        now.pending_count = keys.pending_count;
        now.accent_pending = keys.accent_pending;
        seen.push_back(now);
      }
      return 0;
    });
    EXPECT_EQ(run(), 0) << err_;
    return seen;
  }

  void check(const KeyCase& c) {
    SCOPED_TRACE(c.name);
    const std::vector<Seen> seen = play(c.steps);
    ASSERT_EQ(seen.size(), c.steps.size());
    for (size_t i = 0; i < seen.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      const Step& want = c.steps[i];
      EXPECT_EQ(seen[i].waiting, want.waiting);
      EXPECT_EQ(seen[i].code, want.code);
      EXPECT_EQ(seen[i].bios_keys, want.bios_keys);
      EXPECT_EQ(seen[i].pending_count, want.pending_count);
      EXPECT_EQ(seen[i].accent_pending, want.accent_pending);
    }
  }
};

// Nothing left anywhere: both services answer 0.
const Step kDrained = {{}, 0x00, 0x00, 0, 0, 0x00};

TEST_F(KeyboardServicesTest, AccentedLettersArriveAsThreeCodes) {
  const std::vector<KeyCase> cases = {
      {"e acute, then nothing",
       {{{typed(0x82)}, 0xFF, 0x16, 0, 2, 0xFF},
        {{}, 0xFF, 0x42, 0, 1, 0xFF},
        {{}, 0xFF, 0x65, 0, 0, 0x00},
        kDrained}},
      {"e acute and x typed before the first read: x waits in the BIOS buffer",
       {{{typed(0x82), tap(key::kX)}, 0xFF, 0x16, 1, 2, 0xFF},
        {{}, 0xFF, 0x42, 1, 1, 0xFF},
        {{}, 0xFF, 0x65, 1, 0, 0x00},
        {{}, 0xFF, 'x', 0, 0, 0x00},
        kDrained}},
      {"x typed in the middle of the sequence comes after it",
       {{{typed(0x85)}, 0xFF, 0x16, 0, 2, 0xFF},
        {{tap(key::kX)}, 0xFF, 0x41, 1, 1, 0xFF},
        {{}, 0xFF, 'a', 1, 0, 0x00},
        {{}, 0xFF, 'x', 0, 0, 0x00},
        kDrained}},
      {"two accented letters in a row",
       {{{typed(0x87), typed(0x96)}, 0xFF, 0x16, 1, 2, 0xFF},
        {{}, 0xFF, 0x4B, 1, 1, 0xFF},
        {{}, 0xFF, 'c', 1, 0, 0x00},
        {{}, 0xFF, 0x16, 0, 2, 0xFF},
        {{}, 0xFF, 0x43, 0, 1, 0xFF},
        {{}, 0xFF, 'u', 0, 0, 0x00},
        kDrained}},
      {"End is the accent key alone",
       {{{tap(key::kEnd), tap(key::kE)}, 0xFF, 0x16, 1, 0, 0x00},
        {{}, 0xFF, 'e', 0, 0, 0x00},
        kDrained}},
      {"End of the grey cursor block too",
       {{{tap(key::kGreyEnd)}, 0xFF, 0x16, 0, 0, 0x00}, kDrained}},
  };
  for (const KeyCase& c : cases) check(c);
}

TEST_F(KeyboardServicesTest, EveryFrenchAccentedLetterHasItsSequence) {
  struct Letter {
    uint8_t cp437, accent, base;
  };
  const Letter letters[] = {
      {0x81, 'H', 'u'}, {0x82, 'B', 'e'}, {0x83, 'C', 'a'}, {0x84, 'H', 'a'}, {0x85, 'A', 'a'},
      {0x87, 'K', 'c'}, {0x88, 'C', 'e'}, {0x89, 'H', 'e'}, {0x8A, 'A', 'e'}, {0x8B, 'H', 'i'},
      {0x8C, 'C', 'i'}, {0x93, 'C', 'o'}, {0x94, 'H', 'o'}, {0x96, 'C', 'u'}, {0x97, 'A', 'u'},
  };
  for (const Letter& l : letters) {
    check({"code " + std::to_string(l.cp437),
           {{{typed(l.cp437)}, 0xFF, 0x16, 0, 2, 0xFF},
            {{}, 0xFF, l.accent, 0, 1, 0xFF},
            {{}, 0xFF, l.base, 0, 0, 0x00},
            kDrained}});
  }
}

TEST_F(KeyboardServicesTest, RefusedCodesGiveZeroAndTheKeyIsGone) {
  // The capitals and the letters of other languages, the currency signs, the
  // box drawing and Greek blocks, the last code.
  for (const uint8_t c : {0x86, 0x8D, 0x8E, 0x90, 0x92, 0x95, 0x98, 0x99, 0x9A, 0x9C, 0xA0, 0xA4,
                          0xB3, 0xC9, 0xE1, 0xE6, 0xF8, 0xFD, 0xFF}) {
    // The x behind shows that exactly one BIOS key was taken.
    check({"code " + std::to_string(c),
           {{{typed(uint8_t(c)), tap(key::kX)}, 0xFF, 0x00, 1, 0, 0x00},
            {{}, 0xFF, 'x', 0, 0, 0x00},
            kDrained}});
  }
}

TEST_F(KeyboardServicesTest, KeysWithOneCode) {
  struct OneKey {
    const char* name;
    Input input;
    uint8_t code;
  };
  const OneKey keys[] = {
      {"Escape", tap(key::kEsc), 0x02},
      {"Backspace", tap(key::kBackspace), 0x08},
      {"Left", tap(key::kLeft), 0x08},
      {"grey Left", tap(key::kGreyLeft), 0x08},
      {"Tab", tap(key::kTab), 0x09},
      {"Right", tap(key::kRight), 0x09},
      {"Up", tap(key::kUp), 0x0B},
      {"Down", tap(key::kDown), 0x0A},
      {"Home", tap(key::kHome), 0x1E},
      {"Page Up", tap(key::kPageUp), 0x0C},
      {"Page Down", tap(key::kPageDown), 0x0C},
      {"Insert", tap(key::kInsert), 0x1C},
      {"Delete", tap(key::kDelete), 0x1D},
      {"Enter", tap(key::kEnter), 0x0D},
      {"F1", tap(key::kF1), 0xC1},
      {"F2", tap(key::kF2), 0xC2},
      {"F9", tap(key::kF9), 0xC9},
      {"F10", tap(key::kF10), 0xCA},
      {"keypad minus", tap(key::kKeypadMinus), '-'},
      {"keypad plus", tap(key::kKeypadPlus), '+'},
      {"a", tap(key::kA), 'a'},
      {"Shift+a", tap(key::kA, kShift), 'A'},
      {"space", tap(key::kSpace), ' '},
      {"Ctrl+C", tap(key::kC, kCtrl), 0x03},
      {"C cedilla, below the accent table", typed(0x80), 0x80},
      // Character code 0 with a scan code outside F1..Delete.
      {"Shift+F1", tap(key::kF1, kShift), 0x00},
      {"Alt+F1", tap(key::kF1, kAlt), 0x00},
      {"Alt+a", tap(key::kA, kAlt), 0x00},
      {"Alt+1", tap(key::k1, kAlt), 0x00},
      {"Ctrl+Left", tap(key::kLeft, kCtrl), 0x00},
      {"Ctrl+End", tap(key::kEnd, kCtrl), 0x00},
      {"Ctrl+2, the NUL character", tap(key::k2, kCtrl), 0x00},
  };
  for (const OneKey& k : keys) {
    check({k.name, {{{k.input}, 0xFF, k.code, 0, 0, 0x00}, kDrained}});
  }
}

TEST_F(KeyboardServicesTest, NoKeyGivesZeroAndLeavesTheStateAlone) {
  // After an accent sequence the state still holds its letters: a read with
  // nothing typed must leave all four bytes as they are.
  std::vector<uint8_t> answers;
  host::KeyState before{}, after{};
  int keys_after = -1;
  client([&] {
    pc::Machine& m = machine();
    answers.push_back(call(kKeyWaiting));
    answers.push_back(call(kReadKey));
    feed(m, {typed(0x88)});
    for (int i = 0; i < 3; ++i) call(kReadKey);
    before = host_record(m).keys;
    for (int i = 0; i < 3; ++i) {
      answers.push_back(call(kReadKey));
      answers.push_back(call(kKeyWaiting));
    }
    after = host_record(m).keys;
    keys_after = bios_keys_waiting();
    return 0;
  });
  ASSERT_EQ(run(), 0) << err_;
  EXPECT_EQ(answers, std::vector<uint8_t>(8, 0x00));
  EXPECT_EQ(before.accent_letter, 'C');
  EXPECT_EQ(before.base_letter, 'e');
  EXPECT_EQ(after.pending_count, before.pending_count);
  EXPECT_EQ(after.accent_letter, before.accent_letter);
  EXPECT_EQ(after.base_letter, before.base_letter);
  EXPECT_EQ(after.accent_pending, before.accent_pending);
  EXPECT_EQ(keys_after, 0);
}

TEST_F(KeyboardServicesTest, ReadKeyDoesNotWaitForAKeyStillToCome) {
  // The script types only after a second of machine time; a client polling
  // read key gets 0 until then, and the keys in order after.
  script("wait 1\ntype \xC3\xA9\nkey F1\nkey End\nkey Esc\n");
  uint8_t first = 0xEE;
  int64_t first_answered_ns = -1;
  int empty_polls = 0;
  std::vector<uint8_t> codes;
  client([&] {
    pc::Machine& m = machine();
    first = call(kReadKey);
    first_answered_ns = m.clock().now_ns();
    while (codes.empty() || codes.back() != 0x02) {
      const uint8_t code = call(kReadKey);
      if (code == 0x00) {
        ++empty_polls;
      } else {
        codes.push_back(code);
      }
      if (empty_polls > 1000) break;
    }
    return 0;
  });
  ASSERT_EQ(run(), 0) << err_;
  EXPECT_EQ(first, 0x00);
  EXPECT_LT(first_answered_ns, 1'000'000'000);
  EXPECT_GT(empty_polls, 0);
  EXPECT_EQ(codes, (std::vector<uint8_t>{0x16, 0x42, 0x65, 0xC1, 0x16, 0x02}));
}

TEST_F(KeyboardServicesTest, AHalfReadSequenceSurvivesGraphicsModeComingAndGoing) {
  std::vector<uint8_t> codes;
  client([&] {
    feed(machine(), {typed(0x8A)});
    codes.push_back(call(kReadKey));
    sys::Regs r;
    r.ax = 0x0A00;  // service 10: graphics mode, no DOS hook
    sys::int86(0x61, r);
    codes.push_back(call(kReadKey));
    r.ax = 0x1D00;  // service 29: text mode again
    sys::int86(0x61, r);
    codes.push_back(call(kKeyWaiting));
    codes.push_back(call(kReadKey));
    codes.push_back(call(kKeyWaiting));
    return 0;
  });
  ASSERT_EQ(run(), 0) << err_;
  EXPECT_EQ(codes, (std::vector<uint8_t>{0x16, 0x41, 0xFF, 0x65, 0x00}));
}

TEST_F(KeyboardServicesTest, CapsLockChangesBitSixOfTheFlagByteAndNoOther) {
  struct FlagCase {
    uint8_t flags_before;
    uint8_t al;
    uint8_t flags_after;
  };
  const FlagCase cases[] = {
      {0x00, 0x01, 0x40}, {0x00, 0x00, 0x00}, {0x40, 0x00, 0x00}, {0x40, 0x01, 0x40},
      {0xBF, 0xFF, 0xFF}, {0xFF, 0x00, 0xBF}, {0x35, 0x80, 0x75}, {0x75, 0x00, 0x35},
      {0xA0, 0x40, 0xE0}, {0x9B, 0x02, 0xDB},
  };
  std::vector<uint8_t> flags_seen;
  std::vector<int> keys_seen;
  client([&] {
    // A key in the buffer shows that the service reads none.
    feed(machine(), {tap(key::kQ)});
    for (const FlagCase& c : cases) {
      sys::poke8(kFlagByte, c.flags_before);
      call(kCapsLock, c.al);
      flags_seen.push_back(sys::peek8(kFlagByte));
      keys_seen.push_back(bios_keys_waiting());
    }
    sys::poke8(kFlagByte, 0x00);
    return 0;
  });
  ASSERT_EQ(run(), 0) << err_;
  ASSERT_EQ(flags_seen.size(), std::size(cases));
  for (size_t i = 0; i < flags_seen.size(); ++i) {
    SCOPED_TRACE("flags " + std::to_string(cases[i].flags_before) + ", AL " +
                 std::to_string(cases[i].al));
    EXPECT_EQ(flags_seen[i], cases[i].flags_after);
    EXPECT_EQ(keys_seen[i], 1);
  }
}

TEST_F(KeyboardServicesTest, LettersTypedAfterCapsLockFollowIt) {
  struct LetterCase {
    uint8_t al;
    Input input;
    uint8_t code;
  };
  const LetterCase cases[] = {
      {0x01, tap(key::kA), 'A'},         {0x01, tap(key::kA, kShift), 'a'},
      {0x00, tap(key::kA), 'a'},         {0x00, tap(key::kA, kShift), 'A'},
      {0xFF, tap(key::kZ), 'Z'},         {0x01, tap(key::k1), '1'},
      {0x01, tap(key::k1, kShift), '!'}, {0x01, typed(0x82), 0x16},
  };
  std::vector<uint8_t> codes;
  uint8_t caps_after_run = 0;
  after_ = [&](pc::Machine& m) {
    caps_after_run = m.memory().bytes()[pc::bda::at(pc::bda::kKeyboardFlags)] & 0x40;
  };
  client([&] {
    for (const LetterCase& c : cases) {
      call(kCapsLock, c.al);
      feed(machine(), {c.input});
      codes.push_back(call(kReadKey));
      while (call(kKeyWaiting) != 0x00) call(kReadKey);
    }
    call(kCapsLock, 0x01);
    return 0;
  });
  ASSERT_EQ(run(), 0) << err_;
  ASSERT_EQ(codes.size(), std::size(cases));
  for (size_t i = 0; i < codes.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    EXPECT_EQ(codes[i], cases[i].code);
  }
  // The host leaves Caps Lock as the client last set it.
  EXPECT_EQ(caps_after_run, 0x40);
}

}  // namespace
}  // namespace host_test
