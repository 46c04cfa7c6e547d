/*
 * Checks how script text becomes commands, how key names are looked up and how script files are
 * read. Text goes through parse_script, which gives either the commands in order, with any setting
 * of the run beside them, or nothing and one message naming the line at fault. Key names are also
 * tried directly through parse_key, and read_script_file is tried alone on real files in a
 * temporary folder. Messages are mostly compared whole, so rewording one in the parser means
 * changing it here too.
 */
#include "front/runner/script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "pc/core/bios_data_area.h"
#include "pc/input/key_codes.h"
#include "tests/support/temp_dir.h"

namespace {

using front::ScriptCommand;
using Kind = ScriptCommand::Kind;

// One script holds each kind of command once and several forms of key. The indices below count
// commands, not lines: the comment and the blank line give no entry, so adding a command in the
// middle shifts every index after it.
TEST(Script, ParsesEveryCommand) {
  const std::string text =
      "# a demo\n"
      "wait 0.5\n"
      "\n"
      "sync   # comment after a command\n"
      "key Enter\n"
      "key Ctrl+c\n"
      "key RShift+PrtSc\n"
      "key A\n"
      "key +\n"
      "key Alt++\n"
      "type Hé! # not a comment\n"
      "mouse 319 199\n"
      "press left\n"
      "release right\n"
      "click left\n"
      "shot out dir/shot 1.png\n";
  std::string error;
  const auto script = front::parse_script(text, &error);
  // The dereference below needs a value, so a failed parse has to end the test here and not merely
  // be noted.
  ASSERT_TRUE(script) << error;
  const auto& c = script->commands;
  // Wait, sync, six keys, type, mouse, press, release, click and shot make 14. This too must stop
  // the test, since a shorter list would be indexed past its end.
  ASSERT_EQ(c.size(), 14u);
  EXPECT_EQ(c[0].kind, Kind::kWait);
  EXPECT_EQ(c[0].duration_ns, 500'000'000);
  EXPECT_EQ(c[0].line, 2);
  EXPECT_EQ(c[1].kind, Kind::kSync);
  EXPECT_EQ(c[2].key, pc::key::kEnter);
  EXPECT_EQ(c[2].shifts, 0);
  EXPECT_EQ(c[3].key, pc::key::kC);
  EXPECT_EQ(c[3].shifts, pc::bda::kCtrlDown);
  EXPECT_EQ(c[4].key, pc::key::kPrintScreen);
  EXPECT_EQ(c[4].shifts, pc::bda::kRightShiftDown);
  // A capital brings its own Shift: "key A" names no modifier and still carries the left Shift
  // bit.
  EXPECT_EQ(c[5].key, pc::key::kA);
  EXPECT_EQ(c[5].shifts, pc::bda::kLeftShiftDown);
  EXPECT_EQ(c[6].key, pc::key::kEquals);  // '+' is Shift and '='
  EXPECT_EQ(c[6].shifts, pc::bda::kLeftShiftDown);
  // In "Alt++" the first plus joins the modifier and the second is the key itself, which adds
  // Shift to the Alt that was named.
  EXPECT_EQ(c[7].key, pc::key::kEquals);
  EXPECT_EQ(c[7].shifts, pc::bda::kLeftShiftDown | pc::bda::kAltDown);

  ASSERT_EQ(c[8].kind, Kind::kType);
  // Characters are counted, not bytes: é takes two bytes in UTF-8 but makes one entry, so 20 bytes
  // give 19. The text after '#' belongs to the count because type takes the rest of its line.
  ASSERT_EQ(c[8].typed.size(), 19u);  // "Hé! # not a comment"
  EXPECT_TRUE(c[8].typed[0].is_key);
  EXPECT_EQ(c[8].typed[0].key, pc::key::kH);
  EXPECT_EQ(c[8].typed[0].shifts, pc::bda::kLeftShiftDown);
  // No key of the US keyboard gives é, so it is carried as its code page 437 code instead of a key
  // with shifts.
  EXPECT_FALSE(c[8].typed[1].is_key);
  EXPECT_EQ(c[8].typed[1].cp437, 0x82);
  EXPECT_EQ(c[8].typed[2].key, pc::key::k1);
  EXPECT_EQ(c[8].typed[4].key, pc::key::k3);  // '#'

  EXPECT_EQ(c[9].kind, Kind::kMouse);
  EXPECT_EQ(c[9].x, 319);
  EXPECT_EQ(c[9].y, 199);
  EXPECT_EQ(c[10].kind, Kind::kPress);
  // Buttons are numbered 0 for left and 1 for right.
  EXPECT_EQ(c[10].button, 0);
  EXPECT_EQ(c[11].kind, Kind::kRelease);
  EXPECT_EQ(c[11].button, 1);
  EXPECT_EQ(c[12].kind, Kind::kClick);
  EXPECT_EQ(c[13].kind, Kind::kShot);
  // The file name runs to the end of the line, so its blanks need no quoting.
  EXPECT_EQ(c[13].file, "out dir/shot 1.png");
}

// A setting of the run is no command: wherever its line stands, the
// commands around it are as they would be without it.
TEST(Script, ASetLineSetsTheRunsSettingAndIsNoCommand) {
  for (const char* value : {"on", "off"}) {
    std::string error;
    // The set line is indented and ends in a comment, so both are shown to be allowed around a
    // setting.
    const auto script = front::parse_script(
        std::string("sync\n  set return_to_catalogue ") + value + "  # for the walk\nkey Esc\n",
        &error);
    ASSERT_TRUE(script) << error;
    // The setting has three states: on, off and not set. It must be present before its value is
    // read, or "off" could not be told from a script that says nothing.
    ASSERT_TRUE(script->return_to_catalogue.has_value()) << value;
    EXPECT_EQ(*script->return_to_catalogue, std::string(value) == "on");
    ASSERT_EQ(script->commands.size(), 2u);
    EXPECT_EQ(script->commands[0].kind, Kind::kSync);
    EXPECT_EQ(script->commands[1].kind, Kind::kKey);
    EXPECT_EQ(script->commands[1].line, 3);
  }
  std::string error;
  const auto unset = front::parse_script("sync\ntype set return_to_catalogue on\n", &error);
  ASSERT_TRUE(unset) << error;
  EXPECT_FALSE(unset->return_to_catalogue.has_value()) << "typed text is no setting";
}

TEST(Script, KeyNamesOfTheUsKeyboard) {
  struct Case {
    const char* name;
    uint16_t key;
    uint8_t shifts;
  };
  // The key is the physical one and the shifts are bits that combine: "`" and "~" share a key and
  // differ only in the Shift bit, while "Control+Alt+del" joins two bits with OR.
  const Case cases[] = {
      {"a", pc::key::kA, 0},
      {"z", pc::key::kZ, 0},
      {"0", pc::key::k0, 0},
      {"9", pc::key::k9, 0},
      {"`", pc::key::kBackquote, 0},
      {"~", pc::key::kBackquote, pc::bda::kLeftShiftDown},
      {"\\", pc::key::kBackslash, 0},
      {"/", pc::key::kSlash, 0},
      {"'", pc::key::kQuote, 0},
      {";", pc::key::kSemicolon, 0},
      {"Esc", pc::key::kEsc, 0},
      {"F10", pc::key::kF10, 0},
      {"PgDn", pc::key::kPageDown, 0},
      {"Shift+Tab", pc::key::kTab, pc::bda::kLeftShiftDown},
      // Any letter case, and the names other programs give the keys.
      {"enter", pc::key::kEnter, 0},
      {"ESC", pc::key::kEsc, 0},
      {"Escape", pc::key::kEsc, 0},
      {"return", pc::key::kEnter, 0},
      {"Delete", pc::key::kDelete, 0},
      {"insert", pc::key::kInsert, 0},
      {"PageUp", pc::key::kPageUp, 0},
      {"print", pc::key::kPrintScreen, 0},
      {"ctrl+f5", pc::key::kF5, pc::bda::kCtrlDown},
      {"Control+Alt+del", pc::key::kDelete, pc::bda::kCtrlDown | pc::bda::kAltDown},
      // A single character is that character, capitals with Shift.
      {"A", pc::key::kA, pc::bda::kLeftShiftDown},
  };
  for (const Case& c : cases) {
    const auto k = front::parse_key(c.name);
    ASSERT_TRUE(k) << c.name;
    EXPECT_EQ(k->key, c.key) << c.name;
    EXPECT_EQ(k->shifts, c.shifts) << c.name;
  }
}

// An unknown key or modifier is refused with the names that are known.
TEST(Script, AnUnknownKeyListsTheKnownNames) {
  for (const char* line : {"key F11", "key Meta+a", "key Enterr"}) {
    std::string error;
    EXPECT_FALSE(front::parse_script(line, &error));
    // Adding 4 skips "key ", leaving the name as the script wrote it. The message repeats all of
    // it, so "Meta+a" comes back whole even though only the modifier is unknown.
    EXPECT_EQ(error, std::string("line 1: unknown key ") + (line + 4) + " (" +
                         front::key_names_help() + ")");
  }
  const std::string help = front::key_names_help();
  // The blanks are part of what is sought: " F1 " needs one on both sides, as "F1" alone would
  // also be found inside "F10".
  for (const char* name : {" Enter", " Esc", " PgDn", " F1 ", " F10", " PrtSc", " Shift+",
                           " RShift+", " Ctrl+", " Alt+", "letter", "digit"}) {
    EXPECT_NE(help.find(name), std::string::npos) << name;
  }
  EXPECT_EQ(front::key_name(pc::key::kPageDown), std::string("PgDn"));
  // Letters have no name of their own in this table, so a caller must be ready for null.
  EXPECT_EQ(front::key_name(pc::key::kA), nullptr);
}

TEST(Script, AByteOrderMarkAtTheStartIsTaken) {
  std::string error;
  // The mark is dropped before the first word is read, otherwise the command would be unknown. The
  // é on the second line shows that the rest is still read as UTF-8.
  const auto script = front::parse_script("\xEF\xBB\xBFsync\ntype \xC3\xA9\n", &error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->commands.size(), 2u);
  EXPECT_EQ(script->commands[0].kind, front::ScriptCommand::Kind::kSync);
}

// What is not a script file is refused before anything is read from it
// without end or without an end: a directory, a device, a FIFO, a file
// larger than the limit.
TEST(Script, OnlyRegularFilesUpToTheLimitAreRead) {
  const test_support::TempDir temp("script_files");
  const std::filesystem::path& dir = temp.path();
  const auto fifo = dir / "fifo";
  // Opening a FIFO for reading normally blocks until a writer comes, and none does here: a reader
  // that opened it first would hang the test instead of failing it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before they are read. The pair differs by one byte to fix the limit as inclusive.
  std::ofstream(dir / "at_limit", std::ios::binary) << std::string(front::kMaxScriptBytes, '#');
  std::ofstream(dir / "too_large", std::ios::binary)
      << std::string(front::kMaxScriptBytes + 1, '#');
  struct Case {
    std::filesystem::path path;
    const char* error;  // null: read
  };
  const Case cases[] = {
      {dir, "a directory, not a script"},
      {"/dev/zero", "not a regular file"},
      {fifo, "not a regular file"},
      {dir / "missing", "cannot be read"},
      {dir / "too_large", "larger than 1048576 bytes"},
      {dir / "at_limit", nullptr},
  };
  for (const Case& c : cases) {
    std::string text, error;
    const bool read = front::read_script_file(c.path, &text, &error);
    if (c.error == nullptr) {
      EXPECT_TRUE(read) << c.path << ": " << error;
      EXPECT_EQ(text.size(), front::kMaxScriptBytes);
    } else {
      EXPECT_FALSE(read) << c.path;
      EXPECT_EQ(error, c.error) << c.path;
    }
  }
}

TEST(Script, BadLinesStopWithTheirNumberAndReason) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The rows try each command just past what it takes: X ends at 319, so 320 is refused, and "1s"
  // is refused for what follows the number. The bytes E2 82 AC decode to U+20AC, valid UTF-8 with
  // no code page 437 code, hence a different message from the malformed sequences. UTF-8 is
  // checked inside comments too, and only one byte order mark is dropped, so a second becomes part
  // of the command word. Setting the same value twice is still an error.
  const Case cases[] = {
      {"jump 3", "line 1: unknown command jump"},
      {"wait\n", "line 1: wait takes one number of seconds, 0 or more"},
      {"sync\nwait -1", "line 2: wait takes one number of seconds, 0 or more"},
      {"wait 1s", "line 1: wait takes one number of seconds, 0 or more"},
      {"key", "line 1: key takes one key name"},
      {"mouse 320 0", "line 1: mouse takes X 0..319 and Y 0..199"},
      {"mouse 1", "line 1: mouse takes X 0..319 and Y 0..199"},
      {"click middle", "line 1: click takes left or right"},
      {"shot", "line 1: shot takes a file name"},
      {"type \xE2\x82\xAC", "line 1: the character U+20AC has no code in code page 437"},
      {"type \xC3", "line 1: not UTF-8"},
      // Byte sequences that are not UTF-8, anywhere in a line.
      {"sync\nkey a # \xC0\xAF", "line 2: not UTF-8"},  // an overlong '/'
      {"type \xE0\x80\xAF", "line 1: not UTF-8"},       // overlong, three bytes
      {"type \xED\xA0\x80", "line 1: not UTF-8"},       // a surrogate
      {"type \xF4\x90\x80\x80", "line 1: not UTF-8"},   // past U+10FFFF
      {"type \x80", "line 1: not UTF-8"},               // a lone continuation byte
      {"\xEF\xBB\xBF\xEF\xBB\xBFsync", "line 1: unknown command \xEF\xBB\xBFsync"},
      // Nothing a terminal would act on comes back in a message.
      {"fo\x1B[2Jo 1", "line 1: a control character (1Bh)"},
      {"sync\nwait\x7F 1", "line 2: a control character (7Fh)"},
      {"type a\rb", "line 1: a control character (0Dh)"},
      {"set", "line 1: set takes a setting and its value: set return_to_catalogue on (or off)"},
      {"set volume on",
       "line 1: set takes a setting and its value: set return_to_catalogue on (or off)"},
      {"set return_to_catalogue",
       "line 1: set takes a setting and its value: set return_to_catalogue on (or off)"},
      {"sync\nset return_to_catalogue yes", "line 2: set return_to_catalogue yes: use on or off"},
      {"set return_to_catalogue on\nsync\nset return_to_catalogue on",
       "line 3: return_to_catalogue is set twice, on lines 1 and 3"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(front::parse_script(c.text, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
  std::string error;
  // The explicit length keeps the bytes from the NUL onwards; built from the literal alone, the
  // string would end at "ty" and the NUL would never reach the parser.
  const std::string with_nul("sync\nsync\nty\0pe a", 16);
  EXPECT_FALSE(front::parse_script(with_nul, &error));
  EXPECT_EQ(error, "line 3: a NUL byte");
}

}  // namespace
