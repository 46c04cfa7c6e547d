// The keyboard as programs meet it: keys queued by a front end, handled by
// the BIOS keyboard interrupt at interrupt time, read through INT 16h and the
// data area.
#include "pc/input/keyboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "api/keyboard_ports.h"
#include "pc/core/bios_data_area.h"
#include "pc/input/key_codes.h"
#include "pc/machine.h"
#include "pc/runtime/program_runtime.h"
#include "sys/machine.h"

namespace {

namespace bda = pc::bda;
namespace key = pc::key;
using sys::Regs;

constexpr uint8_t kNoShift = 0;
constexpr uint8_t kShift = bda::kLeftShiftDown;
constexpr uint8_t kRShift = bda::kRightShiftDown;
constexpr uint8_t kCtrl = bda::kCtrlDown;
constexpr uint8_t kAlt = bda::kAltDown;

Regs service(pc::Machine& m, uint8_t function) {
  Regs r;
  r.ah() = function;
  m.int86(0x16, r);
  return r;
}

// The next key without taking it (INT 16h 01h); none when ZF says empty.
std::optional<uint16_t> peek_key(pc::Machine& m) {
  const Regs r = service(m, 0x01);
  // ZF and not AX tells an empty buffer from a key, since a key may have character 0, and
  // Ctrl+Break even leaves the word 0000h.
  if (r.zero()) return std::nullopt;
  return r.ax;
}

// Function 00h waits when the buffer is empty, so each read follows a peek that found a key.
// Peeking leaves the key in place, and the read then takes that same key.
std::vector<uint16_t> read_all(pc::Machine& m) {
  std::vector<uint16_t> keys;
  while (peek_key(m)) keys.push_back(service(m, 0x00).ax);
  return keys;
}

uint16_t data_word(pc::Machine& m, uint16_t offset) {
  return m.memory().raw16(bda::at(offset));
}

void set_data_word(pc::Machine& m, uint16_t offset, uint16_t value) {
  m.memory().set_raw16(bda::at(offset), value);
}

int log_lines_containing(pc::Machine& m, const std::string& text) {
  const auto& lines = m.log().lines();
  return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.find(text) != std::string::npos;
  }));
}

class KeyboardTest : public ::testing::Test {
 protected:
  KeyboardTest() { m.log().set_sink(nullptr); }  // the lines are still kept

  pc::Machine m;
  // Bound to the machine above, so m has to stay declared before it.
  pc::Keyboard& kb = m.keyboard();

  Regs service(uint8_t function) { return ::service(m, function); }
  uint16_t read_key() { return service(0x00).ax; }
  std::optional<uint16_t> peek_key() { return ::peek_key(m); }
  std::vector<uint16_t> read_all() { return ::read_all(m); }
  uint8_t& data_byte(uint16_t offset) { return m.memory().bytes()[bda::at(offset)]; }
  uint16_t data_word(uint16_t offset) { return ::data_word(m, offset); }
  int log_lines_containing(const std::string& text) { return ::log_lines_containing(m, text); }
};

TEST_F(KeyboardTest, PowerOnBufferIsTheSixteenWordsAt001EAndEmpty) {
  EXPECT_EQ(data_word(bda::kKeyboardStart), 0x001E);
  EXPECT_EQ(data_word(bda::kKeyboardEnd), 0x003E);
  EXPECT_EQ(data_word(bda::kKeyboardHead), 0x001E);
  EXPECT_EQ(data_word(bda::kKeyboardTail), 0x001E);
  EXPECT_FALSE(peek_key());
}

// The ring, wherever its head stands and wherever a program moved it, holds
// one key less than its words; the next key is dropped and the keys come back
// in order across the wrap.
TEST(KeyboardBuffer, WrapsAndDropsTheKeyThatDoesNotFit) {
  struct Case {
    uint16_t start, end;
    int first_slot;  // where head and tail stand before typing
  };
  const Case cases[] = {
      {0x1E, 0x3E, 0},  {0x1E, 0x3E, 1},  {0x1E, 0x3E, 8},
      {0x1E, 0x3E, 14}, {0x1E, 0x3E, 15}, {0x1E, 0x26, 3},  // a ring of 4 words set up by a program
  };
  for (const Case& c : cases) {
    pc::Machine m;
    m.log().set_sink(nullptr);
    const int words = (c.end - c.start) / 2;
    const uint16_t first = uint16_t(c.start + 2 * c.first_slot);
    set_data_word(m, bda::kKeyboardStart, c.start);
    set_data_word(m, bda::kKeyboardEnd, c.end);
    set_data_word(m, bda::kKeyboardHead, first);
    set_data_word(m, bda::kKeyboardTail, first);
    const std::string typed = "abcdefghijklmnopq";
    // One key more than the ring can hold: 16 keys for 16 words, of which 15 stay. Equal pointers
    // mean empty, so the last free word cannot be used.
    for (int i = 0; i < words; ++i) m.keyboard().type(uint8_t(typed[i]));
    std::string got;
    for (uint16_t k : read_all(m)) got += char(k & 0xFF);
    EXPECT_EQ(got, typed.substr(0, words - 1)) << "slot " << c.first_slot << " of " << words;
    // The words - 1 keys that were kept leave both pointers one slot before the start, modulo the
    // ring. Slot 3 of 4 gives (3 + 3) % 4 = 2, so 1Eh + 4 = 22h; slot 0 of 16 gives slot 15, which
    // is 3Ch.
    const uint16_t expected_end = uint16_t(c.start + 2 * ((c.first_slot + words - 1) % words));
    EXPECT_EQ(data_word(m, bda::kKeyboardHead), expected_end);
    EXPECT_EQ(data_word(m, bda::kKeyboardTail), expected_end);
    EXPECT_EQ(log_lines_containing(m, "buffer full"), 1);
  }
}

TEST_F(KeyboardTest, KeysTypedAfterTheRingEmptiedGoOnFromWhereItStopped) {
  // The rounds fill slots 0 to 9, then 10 to 15 and 0 to 3, then 4 to 13, so the second one
  // crosses the wrap.
  for (int round = 0; round < 3; ++round) {
    for (char c : std::string("0123456789")) kb.type(uint8_t(c));
    std::string got;
    for (uint16_t k : read_all()) got += char(k & 0xFF);
    EXPECT_EQ(got, "0123456789") << "round " << round;
  }
  // 30 keys through a 16-word ring: the head went round and stands at word 14.
  EXPECT_EQ(data_word(bda::kKeyboardHead), 0x1E + 2 * (30 % 16));
}

// One key press and the word it must leave in the buffer. An empty gives means that no word
// arrives, which is not the same as a word with character 0, such as 0300h for Ctrl+2.
struct KeyCase {
  const char* name;
  uint16_t key;
  uint8_t shifts;
  uint8_t toggles;                // bits 4-7 of the flag byte before the key
  std::optional<uint16_t> gives;  // AH scan code, AL character code
};

// GoogleTest finds this by the type of its argument and shows the name of a failing case instead
// of the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

class KeyTranslation : public KeyboardTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTranslation, GivesTheBiosCode) {
  const KeyCase& c = GetParam();
  // Sets the whole byte, so the shift bits start at 0 and come from the press alone.
  data_byte(bda::kKeyboardFlags) = c.toggles;
  kb.press(c.key, c.shifts);
  const std::optional<uint16_t> got = peek_key();
  if (c.gives) {
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, *c.gives) << std::hex << *got;
  } else {
    // The message is built only when the check fails, and then got does hold a value to print.
    EXPECT_FALSE(got.has_value()) << std::hex << *got;
  }
}

INSTANTIATE_TEST_SUITE_P(
    CapsLock, KeyTranslation,
    ::testing::Values(KeyCase{"a", key::kA, kNoShift, 0, 0x1E61},
                      KeyCase{"a caps", key::kA, kNoShift, bda::kCapsLockOn, 0x1E41},
                      KeyCase{"a shift", key::kA, kShift, 0, 0x1E41},
                      KeyCase{"a right shift", key::kA, kRShift, 0, 0x1E41},
                      KeyCase{"a shift caps", key::kA, kShift, bda::kCapsLockOn, 0x1E61},
                      KeyCase{"z caps", key::kZ, kNoShift, bda::kCapsLockOn, 0x2C5A},
                      KeyCase{"1 caps", key::k1, kNoShift, bda::kCapsLockOn, 0x0231},
                      KeyCase{"1 shift caps", key::k1, kShift, bda::kCapsLockOn, 0x0221},
                      KeyCase{"; caps", key::kSemicolon, kNoShift, bda::kCapsLockOn, 0x273B},
                      KeyCase{"; shift caps", key::kSemicolon, kShift, bda::kCapsLockOn, 0x273A},
                      KeyCase{"ctrl a caps", key::kA, kCtrl, bda::kCapsLockOn, 0x1E01},
                      KeyCase{"alt a caps", key::kA, kAlt, bda::kCapsLockOn, 0x1E00},
                      KeyCase{"keypad 7 caps num", key::kHome, kNoShift,
                              bda::kCapsLockOn | bda::kNumLockOn, 0x4737}));

// Ctrl with a letter gives its place in the alphabet, so Z is 1Ah, and Shift changes nothing. Alt
// wins over Ctrl and gives character 0, except for Space, which keeps 20h. Combinations with no
// code must leave the buffer empty.
INSTANTIATE_TEST_SUITE_P(
    CtrlAndAlt, KeyTranslation,
    ::testing::Values(KeyCase{"ctrl a", key::kA, kCtrl, 0, 0x1E01},
                      KeyCase{"ctrl z", key::kZ, kCtrl, 0, 0x2C1A},
                      KeyCase{"ctrl shift m", key::kM, kCtrl | kShift, 0, 0x320D},
                      KeyCase{"ctrl 2 is nul", key::k2, kCtrl, 0, 0x0300},
                      KeyCase{"ctrl 6", key::k6, kCtrl, 0, 0x071E},
                      KeyCase{"ctrl minus", key::kMinus, kCtrl, 0, 0x0C1F},
                      KeyCase{"ctrl [", key::kLeftBracket, kCtrl, 0, 0x1A1B},
                      KeyCase{"ctrl enter", key::kEnter, kCtrl, 0, 0x1C0A},
                      KeyCase{"ctrl backspace", key::kBackspace, kCtrl, 0, 0x0E7F},
                      KeyCase{"ctrl 1 nothing", key::k1, kCtrl, 0, std::nullopt},
                      KeyCase{"ctrl prtsc", key::kPrtScStar, kCtrl, 0, 0x7200},
                      KeyCase{"ctrl left", key::kLeft, kCtrl, 0, 0x7300},
                      KeyCase{"ctrl home", key::kHome, kCtrl, 0, 0x7700},
                      KeyCase{"ctrl page up", key::kPageUp, kCtrl, 0, 0x8400},
                      KeyCase{"ctrl up nothing", key::kUp, kCtrl, 0, std::nullopt},
                      KeyCase{"alt a", key::kA, kAlt, 0, 0x1E00},
                      KeyCase{"alt m shift", key::kM, kAlt | kShift, 0, 0x3200},
                      KeyCase{"alt ctrl a", key::kA, kAlt | kCtrl, 0, 0x1E00},
                      KeyCase{"alt 1", key::k1, kAlt, 0, 0x7800},
                      KeyCase{"alt equals", key::kEquals, kAlt, 0, 0x8300},
                      KeyCase{"alt space", key::kSpace, kAlt, 0, 0x3920},
                      KeyCase{"alt esc nothing", key::kEsc, kAlt, 0, std::nullopt},
                      KeyCase{"alt ; nothing", key::kSemicolon, kAlt, 0, std::nullopt}));

INSTANTIATE_TEST_SUITE_P(
    FunctionAndCursorKeys, KeyTranslation,
    ::testing::Values(KeyCase{"f1", key::kF1, kNoShift, 0, 0x3B00},
                      KeyCase{"f10", key::kF10, kNoShift, 0, 0x4400},
                      KeyCase{"shift f1", key::kF1, kShift, 0, 0x5400},
                      KeyCase{"shift f10", key::kF10, kRShift, 0, 0x5D00},
                      KeyCase{"ctrl f1", key::kF1, kCtrl, 0, 0x5E00},
                      KeyCase{"ctrl f10", key::kF10, kCtrl, 0, 0x6700},
                      KeyCase{"alt f1", key::kF1, kAlt, 0, 0x6800},
                      KeyCase{"alt f10", key::kF10, kAlt, 0, 0x7100},
                      KeyCase{"esc", key::kEsc, kNoShift, 0, 0x011B},
                      KeyCase{"enter", key::kEnter, kNoShift, 0, 0x1C0D},
                      KeyCase{"backspace", key::kBackspace, kNoShift, 0, 0x0E08},
                      KeyCase{"tab", key::kTab, kNoShift, 0, 0x0F09},
                      KeyCase{"shift tab", key::kTab, kShift, 0, 0x0F00},
                      KeyCase{"star", key::kPrtScStar, kNoShift, 0, 0x372A},
                      KeyCase{"up", key::kUp, kNoShift, 0, 0x4800},
                      KeyCase{"home", key::kHome, kNoShift, 0, 0x4700},
                      KeyCase{"page down", key::kPageDown, kNoShift, 0, 0x5100},
                      KeyCase{"delete", key::kDelete, kNoShift, 0, 0x5300},
                      KeyCase{"keypad minus", key::kKeypadMinus, kNoShift, 0, 0x4A2D},
                      KeyCase{"keypad plus", key::kKeypadPlus, kNoShift, 0, 0x4E2B},
                      KeyCase{"keypad 5 nothing", key::kKeypad5, kNoShift, 0, std::nullopt},
                      KeyCase{"up num lock", key::kUp, kNoShift, bda::kNumLockOn, 0x4838},
                      KeyCase{"up shift", key::kUp, kShift, 0, 0x4838},
                      KeyCase{"up shift num lock", key::kUp, kShift, bda::kNumLockOn, 0x4800},
                      KeyCase{"keypad 5 num lock", key::kKeypad5, kNoShift, bda::kNumLockOn,
                              0x4C35},
                      KeyCase{"delete num lock", key::kDelete, kNoShift, bda::kNumLockOn, 0x532E},
                      KeyCase{"insert num lock", key::kInsert, kNoShift, bda::kNumLockOn, 0x5230},
                      KeyCase{"grey up num lock", key::kGreyUp, kNoShift, bda::kNumLockOn, 0x4800},
                      KeyCase{"grey end shift", key::kGreyEnd, kShift, 0, 0x4F00},
                      KeyCase{"ctrl grey left", key::kGreyLeft, kCtrl, 0, 0x7300},
                      KeyCase{"keypad enter", key::kKeypadEnter, kNoShift, 0, 0x1C0D},
                      KeyCase{"keypad slash shift", key::kKeypadSlash, kShift, 0, 0x352F},
                      KeyCase{"ctrl print screen", key::kPrintScreen, kCtrl, 0, 0x7200}));

// Toggle keys flip their bit and, but for Ins, put nothing in the buffer.
TEST_F(KeyboardTest, ToggleKeysFlipTheirFlagBits) {
  struct Case {
    const char* name;
    uint16_t key;
    uint8_t shifts;
    uint8_t before;
    uint8_t after;  // the toggle bits 4-7
    std::optional<uint16_t> gives;
  };
  const Case cases[] = {
      {"caps on", key::kCapsLock, kNoShift, 0, bda::kCapsLockOn, std::nullopt},
      {"caps off", key::kCapsLock, kShift, bda::kCapsLockOn | bda::kNumLockOn, bda::kNumLockOn,
       std::nullopt},
      {"caps with alt", key::kCapsLock, kAlt, 0, bda::kCapsLockOn, std::nullopt},
      {"caps with ctrl does nothing", key::kCapsLock, kCtrl, 0, 0, std::nullopt},
      {"num lock", key::kNumLock, kNoShift, 0, bda::kNumLockOn, std::nullopt},
      {"scroll lock", key::kScrollLock, kNoShift, bda::kInsertOn,
       bda::kInsertOn | bda::kScrollLockOn, std::nullopt},
      {"insert", key::kInsert, kNoShift, 0, bda::kInsertOn, 0x5200},
      {"insert off", key::kInsert, kNoShift, bda::kInsertOn, 0, 0x5200},
      {"insert is 0 with shift", key::kInsert, kShift, 0, 0, 0x5230},
      {"grey insert with num lock", key::kGreyInsert, kNoShift, bda::kNumLockOn,
       bda::kNumLockOn | bda::kInsertOn, 0x5200},
  };
  for (const Case& c : cases) {
    data_byte(bda::kKeyboardFlags) = c.before;
    kb.tap(c.key, c.shifts);
    EXPECT_EQ(peek_key(), c.gives) << c.name;
    read_all();
    EXPECT_EQ(data_byte(bda::kKeyboardFlags), c.after) << c.name;
  }
}

TEST_F(KeyboardTest, CapsLockKeyThenLettersAndDigits) {
  kb.tap(key::kCapsLock);
  for (const uint16_t k : {key::kQ, key::k1}) kb.tap(k);
  kb.tap(key::kQ, kShift);
  kb.tap(key::kCapsLock);
  kb.tap(key::kQ);
  EXPECT_EQ(read_all(), (std::vector<uint16_t>{0x1051, 0x0231, 0x1071, 0x1071}));
}

// Digits typed on the keypad with Alt held make one character code, given
// with scan code 0 when Alt is released; another key with Alt starts again.
TEST_F(KeyboardTest, AltWithKeypadDigitsTypesACharacterCode) {
  struct Case {
    std::vector<uint16_t> keys;  // pressed with Alt, in order
    std::vector<uint16_t> gives;
  };
  const uint16_t k1 = key::kEnd, k2 = key::kDown, k3 = key::kPageDown, k5 = key::kKeypad5,
                 k6 = key::kRight, k0 = key::kInsert, k8 = key::kUp;
  // The number is kept modulo 256: 6 then 5 is 65, or 41h, and 321 - 256 is 65 again. The A key
  // gives its own Alt code and drops the 8 before it, so the 1 that follows gives 0001h. Space
  // gives its code but leaves the number alone, so 8 and 1 make 81, or 51h.
  const Case cases[] = {
      {{k6, k5}, {0x0041}},
      {{k1, k3, k0}, {0x0082}},
      {{k3, k2, k1}, {0x0041}},  // 321 goes round to 65
      {{k2, k5, k6}, {}},        // 256 is 0: nothing
      {{k8, key::kA, k1}, {0x1E00, 0x0001}},
      {{k8, key::kSpace, k1}, {0x3920, 0x0051}},
  };
  for (const Case& c : cases) {
    kb.set_shifts(kAlt);
    // press leaves Alt down, so the number grows until set_shifts lets Alt go and the code is put
    // in the buffer.
    for (uint16_t k : c.keys) kb.press(k, kAlt);
    kb.set_shifts(kNoShift);
    EXPECT_EQ(read_all(), c.gives);
    // The byte where the BIOS gathers the number must be 0 again, or the next number would go on
    // from it.
    EXPECT_EQ(data_byte(0x19), 0);
  }
}

TEST_F(KeyboardTest, TypedCharactersGoStraightIntoTheBufferWithAScanCode) {
  struct Case {
    uint8_t cp437;
    uint16_t gives;
  };
  const Case cases[] = {
      {0x82, 0x0382},  // é on the 2 key of AZERTY
      {0x8A, 0x088A},  // è
      {0x87, 0x0A87},  // ç
      {0x85, 0x0B85},  // à
      {0x97, 0x2897},  // ù
      {0x83, 0x1083},  // â: ^ then the A key, where the US Q is
      {0x86, 0x0086},  // å: no French key
      {0xE1, 0x00E1},  // ß
      {'a', 0x1E61},  {'A', 0x1E41},  {'!', 0x0221},  {'*', 0x372A},  {'+', 0x0D2B},
      {'\r', 0x1C0D}, {0x1B, 0x011B}, {0x7F, 0x0E7F}, {0x01, 0x1E01},
  };
  data_byte(bda::kKeyboardFlags) = bda::kCapsLockOn | kShift;
  for (const Case& c : cases) {
    kb.type(c.cp437);
    EXPECT_EQ(read_all(), std::vector<uint16_t>{c.gives}) << std::hex << int(c.cp437);
  }
  // Neither Caps Lock nor Shift had a say, and the flags were left alone.
  EXPECT_EQ(data_byte(bda::kKeyboardFlags), bda::kCapsLockOn | kShift);
}

// Whatever case the desktop's layout gave a letter, the machine's Caps Lock
// and Shift decide it as they do for a letter key, in the state the events
// before it leave (the Caps Lock key's event is still queued when the letter
// comes). The codes next to the letters' ranges, and accented letters, stay.
TEST_F(KeyboardTest, LettersFromTheLayoutTakeTheCaseOfCapsLockAndShift) {
  struct Case {
    uint8_t cp437;
    bool caps;
    uint8_t shifts;
    uint16_t gives;
  };
  // The case a letter arrives in makes no difference: 'a' and 'A' both give 1E61h with nothing
  // set. '@', '[', '`' and '{' stand just outside 41h-5Ah and 61h-7Ah, so a range one code too
  // wide would change them.
  const Case cases[] = {
      {'a', false, kNoShift, 0x1E61},  {'A', false, kNoShift, 0x1E61},
      {'a', true, kNoShift, 0x1E41},   {'A', true, kNoShift, 0x1E41},
      {'q', false, kShift, 0x1051},    {'Q', false, kRShift, 0x1051},
      {'Q', true, kShift, 0x1071},     {'z', true, kRShift, 0x2C7A},
      {'1', true, kNoShift, 0x0231},   {'@', true, kNoShift, 0x0340},
      {'[', true, kShift, 0x1A5B},     {'`', true, kNoShift, 0x2960},
      {'{', false, kShift, 0x1A7B},    {0x82, true, kNoShift, 0x0382},
      {0x90, false, kNoShift, 0x0090},
  };
  for (const Case& c : cases) {
    if (c.caps) kb.tap(key::kCapsLock);
    kb.set_shifts(c.shifts);
    kb.type_from_layout(c.cp437);
    // Shift is let go and Caps Lock tapped a second time, so the flag byte is back at 0 for the
    // next case, as the last check confirms.
    kb.set_shifts(kNoShift);
    if (c.caps) kb.tap(key::kCapsLock);
    EXPECT_EQ(read_all(), std::vector<uint16_t>{c.gives})
        << std::hex << int(c.cp437) << (c.caps ? " caps" : "") << " shifts " << int(c.shifts);
    EXPECT_EQ(data_byte(bda::kKeyboardFlags), 0);
  }
}

TEST_F(KeyboardTest, PeekSetsTheZeroFlagOnlyWhenEmptyAndLeavesTheKey) {
  Regs r;
  r.ah() = 0x01;
  r.al() = 0x99;
  m.int86(0x16, r);
  EXPECT_TRUE(r.zero());
  EXPECT_EQ(r.ax, 0x0199);  // nothing to report, AX as it was

  kb.type('x');
  kb.type('y');
  for (int i = 0; i < 2; ++i) {
    r = Regs{};
    r.ah() = 0x01;
    // ZF is set beforehand, so the call has to clear it itself. The second round shows that the
    // first left the key there.
    r.flags = sys::kZeroFlag;
    m.int86(0x16, r);
    EXPECT_FALSE(r.zero());
    EXPECT_EQ(r.ax, 0x2D78);
  }
  EXPECT_EQ(read_key(), 0x2D78);
  EXPECT_EQ(read_key(), 0x1579);
  r = Regs{};
  r.ah() = 0x11;  // the enhanced keyboard's function, same answer
  m.int86(0x16, r);
  EXPECT_TRUE(r.zero());
}

TEST_F(KeyboardTest, ReadWaitsForAKeyWhileVirtualTimeMovesOn) {
  constexpr int64_t kAt = 300'000'000;
  m.scheduler().at(kAt, [this] { kb.tap(key::kX, kShift); });
  pc::ProgramResult result = pc::ProgramRuntime(m).run_function(
      "reader",
      [&] {
        sys::disable_interrupts();  // the BIOS enables them itself to wait
        Regs r;
        r.ah() = 0x00;
        sys::int86(0x16, r);
        EXPECT_EQ(r.ax, 0x2D58);
        // Off again as the caller had them, although the wait needed them on.
        EXPECT_FALSE(sys::interrupts_enabled());
        return 0;
      },
      0x1000);
  EXPECT_FALSE(result.faulted);
  // The wait ends at the very time of the key event, with no virtual time spent beyond it.
  EXPECT_EQ(m.clock().now_ns(), kAt);
  // Timer ticks kept coming during the wait: tick 5 falls at 274.6 ms.
  EXPECT_EQ(m.memory().raw32(bda::at(bda::kTickCount)), 5u);
}

TEST_F(KeyboardTest, PollingForAKeyLetsVirtualTimePass) {
  constexpr int64_t kAt = 300'000'000;
  m.scheduler().at(kAt, [this] { kb.type('k'); });
  // The limit of 1000 in the loop turns a clock that stands still into a failed check instead of
  // an endless loop.
  int polls = 0;
  while (!peek_key() && polls < 1000) ++polls;
  EXPECT_EQ(m.clock().now_ns(), kAt);
  // One idle every second empty poll, each to the next tick or the key.
  EXPECT_LE(polls, 14);
  EXPECT_EQ(read_key(), 0x256B);
}

TEST_F(KeyboardTest, ShiftFlagsFollowTheEvents) {
  struct Step {
    const char* what;
    void (*act)(pc::Keyboard&);
    uint8_t flags;
  };
  // The steps build on each other. press leaves its shift keys down, 04h + 08h = 0Ch, while tap
  // puts back what was held before, so left Shift, 02h, is still there after right Shift+F1. Num
  // Lock adds 20h, and Caps Lock with both Shifts ends at 40h + 20h + 03h = 63h.
  const Step steps[] = {
      {"ctrl+alt+a", [](pc::Keyboard& k) { k.press(key::kA, kCtrl | kAlt); }, 0x0C},
      {"shift only", [](pc::Keyboard& k) { k.set_shifts(kShift); }, 0x02},
      {"tap right shift+f1", [](pc::Keyboard& k) { k.tap(key::kF1, kRShift); }, 0x02},
      {"num lock with shift", [](pc::Keyboard& k) { k.tap(key::kNumLock, kShift); }, 0x22},
      {"release", [](pc::Keyboard& k) { k.set_shifts(0); }, 0x20},
      {"caps and both shifts", [](pc::Keyboard& k) { k.press(key::kCapsLock, kShift | kRShift); },
       0x63},
  };
  for (const Step& s : steps) {
    s.act(kb);
    EXPECT_EQ(service(0x02).al(), s.flags) << s.what;
  }
  const Regs r = service(0x12);
  EXPECT_EQ(r.al(), 0x63);
  EXPECT_EQ(r.ah(), 0x00);
  // 6Ch is Caps Lock and Num Lock, 60h, with Ctrl and Alt, 0Ch; the 03h in AH is the left-hand
  // pair.
  kb.set_shifts(kCtrl | kAlt);
  EXPECT_EQ(service(0x12).ax, 0x036C);  // reported as the left Ctrl and Alt
}

TEST_F(KeyboardTest, EachEventIsOneKeyboardInterrupt) {
  int interrupts = 0;
  // Fetched before the vector is replaced, since the hook hands each interrupt on to it; without
  // that no key would reach the buffer.
  const sys::FarPtr bios = m.vector(0x09);
  m.set_vector(0x09, m.add_routine("counting hook", [&](Regs& f) {
    ++interrupts;
    Regs chained = f;
    m.call_interrupt_handler(bios, chained);
  }));
  pc::ProgramRuntime(m).run_function(
      "typist",
      [&] {
        sys::disable_interrupts();
        kb.type('a');
        kb.tap(key::kB, kShift);
        kb.set_shifts(kCtrl);
        kb.type('c');
        Regs r;
        sys::int86(0x11, r);  // a pump point, but interrupts are off
        EXPECT_EQ(interrupts, 0);
        // Four calls, four events: a tap is a single event together with its shift keys, and a
        // change of shifts counts as one too.
        EXPECT_EQ(kb.pending(), 4u);
        sys::enable_interrupts();
        // Turning interrupts on delivers the four waiting events before the next statement.
        EXPECT_EQ(interrupts, 4);
        EXPECT_EQ(kb.pending(), 0u);
        return 0;
      },
      0x1000);
  // Three keys from four events, because the change of shifts gives none. The 'c' stays 63h with
  // Ctrl held, as type does not look at the shift keys.
  EXPECT_EQ(read_all(), (std::vector<uint16_t>{0x1E61, 0x3042, 0x2E63}));
}

TEST_F(KeyboardTest, PrintScreenCallsInt5AtInterruptTimeAfterTheEoi) {
  struct Case {
    const char* name;
    uint16_t key;
    uint8_t shifts;
    bool prints;
  };
  const Case cases[] = {
      {"right shift prtsc", key::kPrtScStar, kRShift, true},
      {"left shift prtsc", key::kPrtScStar, kShift, true},
      {"prtsc alone is star", key::kPrtScStar, kNoShift, false},
      {"print screen key", key::kPrintScreen, kNoShift, true},
      {"print screen key right shift", key::kPrintScreen, kRShift, true},
      {"alt print screen is sysreq", key::kPrintScreen, kAlt, false},
  };
  for (const Case& c : cases) {
    pc::Machine machine;
    int calls = 0;
    uint8_t shifts_seen = 0xFF;
    std::optional<uint16_t> key_during_print;
    // Looks at the machine from inside the print: the shift keys must still be down, as the tap
    // releases them after INT 5 returns, and the 'z' queued behind the tap must get through.
    machine.set_vector(0x05, machine.add_routine("print screen hook", [&](Regs&) {
      ++calls;
      Regs r;
      r.ah() = 0x02;
      machine.int86(0x16, r);
      shifts_seen = r.al();
      // With the keyboard interrupt ended, the next key arrives during the print.
      sys::enable_interrupts();
      r.ah() = 0x01;
      machine.int86(0x16, r);
      if (!r.zero()) key_during_print = r.ax;
    }));
    pc::ProgramRuntime(machine).run_function(
        "printer",
        [&] {
          sys::disable_interrupts();
          machine.keyboard().tap(c.key, c.shifts);
          machine.keyboard().type('z');
          Regs r;
          sys::int86(0x11, r);
          // With interrupts off the INT 11h above delivers nothing; the print comes inside
          // enable_interrupts.
          EXPECT_EQ(calls, 0) << c.name;
          sys::enable_interrupts();
          return 0;
        },
        0x1000);
    EXPECT_EQ(calls, c.prints ? 1 : 0) << c.name;
    if (c.prints) {
      EXPECT_EQ(shifts_seen, c.shifts) << c.name;
      EXPECT_EQ(key_during_print, 0x2C7A) << c.name;
    }
    Regs r;
    r.ah() = 0x02;
    machine.int86(0x16, r);
    EXPECT_EQ(r.al(), 0) << c.name;  // the tap released the shift keys
  }
}

TEST_F(KeyboardTest, ShiftKeysSetDuringThePrintOutlastTheTap) {
  m.set_vector(0x05, m.add_routine("print with interrupts on", [&](Regs&) {
    m.set_interrupt_flag(true);  // the set_shifts below arrives here
  }));
  // The set_shifts event is handled inside the print, before the tap is finished. When the print
  // returns, the tap must not put back the state from before it, 0, or the left Shift would be
  // lost.
  kb.tap(key::kPrintScreen, kRShift);
  kb.set_shifts(kShift);
  EXPECT_EQ(service(0x02).al(), kShift);
}

TEST_F(KeyboardTest, CtrlBreakEmptiesTheBufferCallsInt1BhAndLeavesAZeroWord) {
  int breaks = 0;
  m.set_vector(0x1B, m.add_routine("break hook", [&](Regs&) { ++breaks; }));
  kb.type('a');
  kb.type('b');
  kb.tap(key::kScrollLock, kCtrl);
  kb.type('c');
  EXPECT_EQ(read_all(), (std::vector<uint16_t>{0x0000, 0x2E63}));
  EXPECT_EQ(breaks, 1);
  EXPECT_EQ(data_byte(0x71) & 0x80, 0x80);
  EXPECT_EQ(data_byte(bda::kKeyboardFlags) & bda::kScrollLockOn, 0);
}

// Ctrl+Num Lock holds the program inside the keyboard interrupt until the
// next key, which is thrown away; the shift and toggle keys do not end it.
TEST_F(KeyboardTest, PauseHoldsTheProgramUntilTheNextKey) {
  m.scheduler().at(100'000'000, [this] {
    kb.set_shifts(kShift);
    kb.tap(key::kCapsLock, kShift);
    kb.tap(key::kNumLock, kCtrl);
  });
  m.scheduler().at(200'000'000, [this] { kb.type('b'); });
  m.scheduler().at(300'000'000, [this] { kb.tap(key::kC); });
  int64_t resumed_at = -1;
  pc::ProgramRuntime(m).run_function(
      "paused",
      [&] {
        kb.tap(key::kNumLock, kCtrl);
        Regs r;
        sys::int86(0x11, r);  // the pause begins and ends here
        resumed_at = m.clock().now_ns();
        return 0;
      },
      0x1000);
  EXPECT_EQ(resumed_at, 200'000'000);
  EXPECT_EQ(data_byte(bda::kKeyboardFlags2) & 0x08, 0);
  EXPECT_EQ(data_byte(bda::kKeyboardFlags) & bda::kCapsLockOn, bda::kCapsLockOn);
  EXPECT_EQ(read_key(), 0x2E43);  // 'b' went; Caps Lock, toggled during the pause, makes C
  EXPECT_EQ(m.clock().now_ns(), 300'000'000);
}

TEST_F(KeyboardTest, KeysTheBiosDoesNotKnowAreDroppedAndLoggedOnce) {
  // The second round repeats the same calls, so a count of 1 below shows that a message is not
  // logged again.
  for (int i = 0; i < 2; ++i) {
    kb.tap(0x57);                        // F11 of the enhanced keyboard
    kb.tap(key::kExtended | key::kF1);   // no such key
    kb.tap(key::kDelete, kCtrl | kAlt);  // no restart
    service(0x05);                       // the AT's "store a key"
  }
  // A key the BIOS knows still comes through, and as the one word in the buffer it shows that the
  // calls before left nothing behind.
  kb.type('q');
  EXPECT_EQ(read_all(), std::vector<uint16_t>{0x1071});
  EXPECT_EQ(log_lines_containing("key 57h"), 1);
  EXPECT_EQ(log_lines_containing("key E03Bh"), 1);
  EXPECT_EQ(log_lines_containing("Ctrl+Alt+Del"), 1);
  EXPECT_EQ(log_lines_containing("INT 16h function 05h"), 1);
}

}  // namespace

// A program that hooks INT 9 reads port 60h as the keyboard sent it: the
// make code at a press and at each typematic repeat, the break code (make +
// 80h) at the release; the codes are the ones api/keyboard_ports.h gives
// the programs.
TEST_F(KeyboardTest, PortSixtyHoldsTheMakeCodeOfAPressAndItsRepeatsThenTheBreakCode) {
  static_assert(api::kKeyboardDataPort == 0x60 && api::kBreakBit == 0x80 &&
                api::kKeyboardHardwareInterrupt == 0x09);
  static_assert(api::kLeftShiftMake == key::kLeftShift);
  std::vector<uint8_t> seen;
  const sys::FarPtr bios = m.vector(api::kKeyboardHardwareInterrupt);
  m.set_vector(api::kKeyboardHardwareInterrupt, m.add_routine("port reader", [&](Regs& f) {
    seen.push_back(m.io().read8(api::kKeyboardDataPort));
    Regs chained = f;
    m.call_interrupt_handler(bios, chained);
  }));
  pc::ProgramRuntime(m).run_function(
      "typist",
      [&] {
        kb.press(key::kA, 0);
        kb.press(key::kA, 0);  // held: the keyboard's repeat
        kb.release(key::kA);
        kb.press(key::kQ, 0);
        kb.release(key::kQ);
        Regs r;
        sys::int86(0x11, r);  // a pump point
        return 0;
      },
      0x1000);
  EXPECT_EQ(seen, (std::vector<uint8_t>{0x1E, 0x1E, 0x9E, 0x10, 0x90}));
  // The BIOS took each press, the repeat too, and nothing for a release.
  EXPECT_EQ(read_all(), (std::vector<uint16_t>{0x1E61, 0x1E61, 0x1071}));
}
