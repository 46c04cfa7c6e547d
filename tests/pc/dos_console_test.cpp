// The console: output through whatever routine the INT 10h vector leads to,
// input through INT 16h, Ctrl+C through INT 23h, and the mirror.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "dos_fixture.h"

namespace {

using dos_test::FarPtr;
using dos_test::Regs;

// Each key is the word INT 16h returns in AX: the scan code in the high byte and the character in
// the low byte. 0x2E03 is scan code 2Eh with character 03h; F1 has no character, so its low byte
// is 0.
constexpr uint16_t kCtrlC = 0x2E03;
constexpr uint16_t kEnter = 0x1C0D;
constexpr uint16_t kBackspace = 0x0E08;
constexpr uint16_t kF1 = 0x3B00;

// Every character gets the same scan code 10h, so key('q') is 0x1071; tests may rely on the low
// byte only. The cast to uint8_t keeps a negative char from spreading its sign into the scan code.
uint16_t key(char c) {
  return uint16_t(0x1000 | uint8_t(c));
}

class DosConsoleTest : public dos_test::DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    m.set_vector(0x10, m.add_routine("test teletype", [this](Regs& f) {
      if (f.ah() == 0x0E) screen.push_back(char(f.al()));
    }));
    m.set_vector(0x16, m.add_routine("test keyboard", [this](Regs& f) {
      // Function 01h only looks: the zero flag says that no key waits, and a waiting key stays
      // queued. Function 00h takes it out.
      if (f.ah() == 0x01) {
        f.set_zero(keys.empty());
        if (!keys.empty()) f.ax = keys.front();
      } else if (f.ah() == 0x00) {
        // A program waiting for a key that never comes would hang the test.
        ASSERT_FALSE(keys.empty()) << "the keyboard was read with no key left";
        f.ax = keys.front();
        keys.pop_front();
      }
    }));
    m.set_vector(0x23, m.add_routine("test Ctrl+C", [this](Regs&) { ++breaks; }));
    dos.set_console_mirror([this](uint8_t c) { mirrored.push_back(char(c)); });
  }

  void type(const std::string& text) {
    for (char c : text) keys.push_back(key(c));
  }
  uint8_t function(uint8_t ah, uint8_t dl = 0) {
    Regs r;
    r.dl() = dl;
    return call(ah, r).al();
  }
  void print(const std::string& dollar_string) {
    const FarPtr at = put_string(dollar_string);
    Regs r;
    r.ds = at.seg;
    r.dx = at.off;
    // Function 09h leaves the terminator in AL, which is checked on each print.
    EXPECT_EQ(call(0x09, r).al(), '$');
  }

  std::string screen;
  std::string mirrored;
  std::deque<uint16_t> keys;
  int breaks = 0;
};

TEST_F(DosConsoleTest, OutputGoesThroughTheInt10hVectorAndTheMirror) {
  function(0x02, 'A');
  print("Bonjour$ not this");
  // The escape \x82 ends at 't' because that is not a hexadecimal digit.
  write(1, "\x82t\x82\r\n");  // "été" in code page 437
  write(2, "!");
  EXPECT_EQ(screen, "ABonjour\x82t\x82\r\n!");
  EXPECT_EQ(mirrored, screen);
}

TEST_F(DosConsoleTest, ConIsAFileNameToo) {
  for (const char* name : {"con", "CON.TXT"}) {
    const Regs r = open(name, 1);
    ASSERT_FALSE(r.carry()) << name;
    write(r.ax, name);
    close(r.ax);
  }
  EXPECT_EQ(screen, "conCON.TXT");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(DosConsoleTest, TabsExpandToTheNextEighthColumnExceptInDirectOutput) {
  // "ab" ends at column 2, so the tab gives six blanks. The carriage return resets the column to
  // 0, so the second tab gives all eight.
  print("ab\tc\r\t.$");
  EXPECT_EQ(screen, "ab      c\r        .");
  screen.clear();
  function(0x06, '\t');
  EXPECT_EQ(screen, "\t");
}

TEST_F(DosConsoleTest, CharacterInputEchoesOnlyForFunction01) {
  struct Case {
    uint8_t function;
    const char* echo;
  };
  for (const Case c : {Case{0x01, "q"}, Case{0x07, ""}, Case{0x08, ""}}) {
    screen.clear();
    type("q");
    EXPECT_EQ(function(c.function), 'q') << int(c.function);
    EXPECT_EQ(screen, c.echo) << int(c.function);
  }
}

TEST_F(DosConsoleTest, AKeyWithNoCharacterComesAsZeroThenItsScanCode) {
  keys = {kF1};
  // One keystroke answers two calls. The second must get 3Bh from DOS and not from the keyboard,
  // where the empty queue would fail the test, and the pending byte is shared between functions
  // 07h and 08h.
  EXPECT_EQ(function(0x07), 0);
  EXPECT_EQ(function(0x08), 0x3B);
  EXPECT_TRUE(keys.empty());
}

TEST_F(DosConsoleTest, DirectConsoleInputDoesNotWait) {
  Regs r;
  // DL = FFh asks function 06h for input; another value in DL would be written to the screen.
  r.dl() = 0xFF;
  r = call(0x06, r);
  EXPECT_TRUE(r.zero());
  EXPECT_EQ(r.al(), 0);
  type("z");
  r = {};
  r.dl() = 0xFF;
  r = call(0x06, r);
  EXPECT_FALSE(r.zero());
  EXPECT_EQ(r.al(), 'z');
}

TEST_F(DosConsoleTest, CtrlCRaisesInt23hForFunctions01And08Only) {
  struct Case {
    uint8_t function;
    int breaks;
    uint8_t al;
  };
  // Where INT 23h is raised, the handler returns and the call goes on to deliver 'x'. Function 07h
  // hands over 03h as a plain character and leaves 'x' queued, so the queue is cleared after each
  // case.
  for (const Case c : {Case{0x01, 1, 'x'}, Case{0x08, 1, 'x'}, Case{0x07, 0, 0x03}}) {
    breaks = 0;
    screen.clear();
    keys = {kCtrlC, key('x')};
    EXPECT_EQ(function(c.function), c.al) << int(c.function);
    EXPECT_EQ(breaks, c.breaks) << int(c.function);
    if (c.breaks != 0) {
      // Only the first four characters are compared, since function 01h goes on to echo the 'x'.
      EXPECT_EQ(screen.substr(0, 4), "^C\r\n");
    }
    keys.clear();
  }
  breaks = 0;
  keys = {kCtrlC};
  Regs r;
  r.dl() = 0xFF;
  EXPECT_EQ(call(0x06, r).al(), 0x03);
  EXPECT_EQ(breaks, 0);
}

// DOS looks for a break at the start of its calls: a Ctrl+C waiting at the
// head of the input, or a Ctrl-Break the BIOS reported through INT 1Bh
// (the BIOS stores the word 0000h for it too). It shows ^C and issues
// INT 23h; then the call goes on. The console calls look but for 06h and
// 07h, the cooked console device too; with BREAK ON every call looks.
TEST_F(DosConsoleTest, BreaksAreSeenAtTheStartOfTheCallsThatLook) {
  struct Case {
    const char* what;
    bool ctrl_break;  // else a Ctrl+C typed
    bool break_on;
    std::function<void()> call;
    int breaks;
  };
  const Case cases[] = {
      {"02h, Ctrl+C", false, false, [this] { function(0x02, 'A'); }, 1},
      {"09h, Ctrl+C", false, false, [this] { print("A$"); }, 1},
      {"40h on CON, Ctrl+C", false, false, [this] { write(1, "A"); }, 1},
      {"06h output, Ctrl+C", false, false, [this] { function(0x06, 'A'); }, 0},
      {"30h, Ctrl+C, BREAK OFF", false, false, [this] { function(0x30); }, 0},
      {"30h, Ctrl+C, BREAK ON", false, true, [this] { function(0x30); }, 1},
      {"02h, Ctrl-Break", true, false, [this] { function(0x02, 'A'); }, 1},
      {"30h, Ctrl-Break, BREAK OFF", true, false, [this] { function(0x30); }, 0},
      {"30h, Ctrl-Break, BREAK ON", true, true, [this] { function(0x30); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Regs r;
    r.ax = 0x3301;
    r.dl() = c.break_on ? 1 : 0;
    call(0x33, r);
    breaks = 0;
    screen.clear();
    if (c.ctrl_break) {
      keys = {0x0000};
      Regs none;
      m.int86(0x1B, none);
    } else {
      keys = {kCtrlC};
    }
    c.call();
    EXPECT_EQ(breaks, c.breaks);
    if (c.breaks == 1) {
      EXPECT_EQ(screen.substr(0, 4), "^C\r\n");
    }
    // A break is seen once; one not seen waits for the next look.
    breaks = 0;
    function(0x02, 'B');
    EXPECT_EQ(breaks, 1 - c.breaks);
    EXPECT_TRUE(keys.empty());
  }
}

// The word 0000h of a Ctrl-Break reads as Ctrl+C: function 07h hands it to
// the program, and the break is not seen again; function 08h issues INT 23h
// and reads on.
TEST_F(DosConsoleTest, ACtrlBreakReadsAsCtrlC) {
  keys = {0x0000};
  Regs none;
  m.int86(0x1B, none);
  EXPECT_EQ(function(0x07), 0x03);
  function(0x02, 'A');
  EXPECT_EQ(breaks, 0);
  keys = {0x0000, key('x')};
  m.int86(0x1B, none);
  EXPECT_EQ(function(0x08), 'x');
  EXPECT_EQ(breaks, 1);
}

TEST_F(DosConsoleTest, InputStatusSeesKeysAndCtrlC) {
  EXPECT_EQ(function(0x0B), 0x00);
  type("k");
  EXPECT_EQ(function(0x0B), 0xFF);
  EXPECT_EQ(keys.size(), 1u);  // status does not take the key
  keys = {kCtrlC};
  EXPECT_EQ(function(0x0B), 0x00);
  EXPECT_EQ(breaks, 1);
}

TEST_F(DosConsoleTest, ReadingConGivesAnEditedLineWithCrLf) {
  type("ab");
  keys.push_back(kBackspace);
  type("c");
  keys.push_back(kEnter);
  std::string data;
  // The finished line is "ac\r\n". This read takes two bytes and the next gets the other two
  // without touching the keyboard, whose queue is empty by then.
  EXPECT_EQ(read(0, 2, data).ax, 2);
  EXPECT_EQ(data, "ac");
  EXPECT_EQ(read(0, 100, data).ax, 2);
  EXPECT_EQ(data, "\r\n");
  // A backspace is echoed as back, blank, back, which wipes the character from the screen.
  EXPECT_EQ(screen, "ab\b \bc\r\n");
  EXPECT_EQ(mirrored, screen);
}

TEST_F(DosConsoleTest, CtrlCInALineStartsItAgain) {
  type("no");
  keys.push_back(kCtrlC);
  type("yes");
  keys.push_back(kEnter);
  std::string data;
  read(0, 100, data);
  EXPECT_EQ(data, "yes\r\n");
  EXPECT_EQ(breaks, 1);
}

TEST_F(DosConsoleTest, BufferedInputStopsAtItsCapacity) {
  // FarPtr takes the offset first and the segment second.
  const FarPtr buffer{0x200, scratch};
  // The capacity of 5 includes the carriage return, so four characters fit. 'e' and 'f' each ring
  // the bell, and the count stored in the second byte is 4.
  put_bytes(buffer, {5});
  type("abcdef");
  keys.push_back(kEnter);
  Regs r;
  r.ds = buffer.seg;
  r.dx = buffer.off;
  call(0x0A, r);
  // The literal is split after \x04 because 'a' to 'd' would otherwise be read as more digits of
  // the escape.
  EXPECT_EQ(get_string(buffer.plus(1), 6), std::string("\x04"
                                                       "abcd\r",
                                                       6));
  EXPECT_EQ(screen, "abcd\a\a\r");
}

}  // namespace
