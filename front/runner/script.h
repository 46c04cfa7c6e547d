// Input scripts of the headless runner (and of the window, for demos).
//
// UTF-8 text, one command a line, '#' starts a comment; times are seconds of
// machine time; file names are relative to the current directory:
//   wait T        let T seconds pass
//   sync          run until the program waits for input that is not there
//   key K         press and release a key: Enter Esc Space Tab Backspace Left
//                 Right Up Down Home End PgUp PgDn Ins Del F1..F10 PrtSc, a
//                 letter, a digit or the punctuation of a US keyboard, with
//                 modifiers joined by '+': Shift RShift Ctrl Alt (Ctrl+c);
//                 names in any letter case, Escape Return Delete Insert
//                 PageUp PageDown Print as aliases
//   down K        press a key and hold it (K as for key, its modifiers held
//                 with it); down again with no up between is the keyboard's
//                 typematic repeat of it
//   up K          let go of a key held with down (up Shift+q of the Shift too)
//   type TEXT     type the rest of the line
//   mouse X Y     move the mouse to (X, Y) in the driver's coordinates
//   press B, release B, click B   with B = left or right
//   shot FILE     write the picture as a PNG file
// and a setting of the whole run, wherever its line stands, at most once:
//   set return_to_catalogue on|off   when an activity has ended, the
//                 catalogue comes back (runner.h, KEL_EM_RETURN_TO_CATALOGUE)
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace front {

struct ScriptCommand {
  enum class Kind {
    kWait,
    kSync,
    kKey,
    kKeyDown,
    kKeyUp,
    kType,
    kMouse,
    kPress,
    kRelease,
    kClick,
    kShot
  };
  Kind kind;
  int line = 0;
  int64_t duration_ns = 0;  // wait
  uint16_t key = 0;         // key, down, up: a make code of pc/input/key_codes.h
  uint8_t shifts = 0;       // key, down: the shift bits of 0040:0017 held with it
  struct Typed {
    bool is_key;  // a key of the US keyboard (with shifts), else a CP437 character
    uint16_t key;
    uint8_t shifts;
    uint8_t cp437;
  };
  std::vector<Typed> typed;  // type
  int x = 0, y = 0;          // mouse
  int button = 0;            // press, release, click: 0 left, 1 right
  std::string file;          // shot
};

struct Script {
  std::vector<ScriptCommand> commands;
  std::optional<bool> return_to_catalogue;  // set return_to_catalogue
};

// The script, or nullopt with "line N: reason" in *error.
// A UTF-8 byte-order mark at the start is taken; a NUL byte or a byte
// sequence that is not UTF-8 (overlong forms and surrogates included) is an
// error of its line.
std::optional<Script> parse_script(const std::string& text, std::string* error);

// The bytes of a script file: false, and *error says why, for a directory,
// something that is not a regular file, a file that cannot be read, or one
// larger than kMaxScriptBytes.
constexpr size_t kMaxScriptBytes = 1 << 20;
bool read_script_file(const std::filesystem::path& path, std::string* text, std::string* error);

// The make code and shift bits of a key name as the script writes it, letter
// case ignored, with the usual aliases (Escape, Return, Delete, ...).
std::optional<ScriptCommand> parse_key(const std::string& name);
// The list of key names and modifiers, for a message about a bad one.
std::string key_names_help();
// The script's name of a key that has one (Enter, F1, ...); null for the
// keys of characters.
const char* key_name(uint16_t key);
// The script's text for a key pressed with the shift bits of 0040:0017
// (Ctrl+c, Shift+F1); empty for a key the script has no name for.
std::string script_key(uint16_t key, uint8_t shifts);

}  // namespace front
