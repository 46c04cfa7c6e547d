#include "front/runner/script.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "front/i18n/tr.h"
#include "pc/core/bios_data_area.h"
#include "pc/input/key_codes.h"
#include "pc/video/cp437.h"

namespace front {

namespace {

using Kind = ScriptCommand::Kind;

// A key's name in a script and the code it stands for. Several names may share a code, so the
// order of the table decides which one key_name gives back.
struct NamedKey {
  const char* name;
  uint16_t key;
};

// Names are matched without regard to letter case. The first name of a key
// is the one the error message lists and a recording writes; the others are
// the names other programs use for it.

constexpr NamedKey kNamedKeys[] = {
    {"Enter", pc::key::kEnter},
    {"Esc", pc::key::kEsc},
    {"Space", pc::key::kSpace},
    {"Tab", pc::key::kTab},
    {"Backspace", pc::key::kBackspace},
    {"Left", pc::key::kLeft},
    {"Right", pc::key::kRight},
    {"Up", pc::key::kUp},
    {"Down", pc::key::kDown},
    {"Home", pc::key::kHome},
    {"End", pc::key::kEnd},
    {"PgUp", pc::key::kPageUp},
    {"PgDn", pc::key::kPageDown},
    {"Ins", pc::key::kInsert},
    {"Del", pc::key::kDelete},
    {"F1", pc::key::kF1},
    {"F2", pc::key::kF2},
    {"F3", pc::key::kF3},
    {"F4", pc::key::kF4},
    {"F5", pc::key::kF5},
    {"F6", pc::key::kF6},
    {"F7", pc::key::kF7},
    {"F8", pc::key::kF8},
    {"F9", pc::key::kF9},
    {"F10", pc::key::kF10},
    {"PrtSc", pc::key::kPrintScreen},
    // The enhanced keyboard's cursor block and keypad keys, which send E0h
    // first (a program reading INT 16h function 10h tells them apart).
    {"GreyUp", pc::key::kGreyUp},
    {"GreyDown", pc::key::kGreyDown},
    {"GreyLeft", pc::key::kGreyLeft},
    {"GreyRight", pc::key::kGreyRight},
    {"GreyHome", pc::key::kGreyHome},
    {"GreyEnd", pc::key::kGreyEnd},
    {"GreyPgUp", pc::key::kGreyPageUp},
    {"GreyPgDn", pc::key::kGreyPageDown},
    {"GreyIns", pc::key::kGreyInsert},
    {"GreyDel", pc::key::kGreyDelete},
    {"KpEnter", pc::key::kKeypadEnter},
    {"KpSlash", pc::key::kKeypadSlash},
    {"KpMinus", pc::key::kKeypadMinus},
    {"KpPlus", pc::key::kKeypadPlus},
    {"Kp5", pc::key::kKeypad5},
    {"KpStar", pc::key::kPrtScStar},
    {"CapsLock", pc::key::kCapsLock},
    {"NumLock", pc::key::kNumLock},
    {"ScrollLock", pc::key::kScrollLock},
    {"Escape", pc::key::kEsc},
    {"Return", pc::key::kEnter},
    {"Delete", pc::key::kDelete},
    {"Insert", pc::key::kInsert},
    {"PageUp", pc::key::kPageUp},
    {"PageDown", pc::key::kPageDown},
    {"Print", pc::key::kPrintScreen},
    {"PrintScreen", pc::key::kPrintScreen},
};
// The names before the aliases, for the error message.
constexpr size_t kPrimaryKeyNames = 45;

struct Modifier {
  const char* name;
  uint8_t bit;
};

constexpr Modifier kModifiers[] = {
    {"Shift", pc::bda::kLeftShiftDown},  {"RShift", pc::bda::kRightShiftDown},
    {"Ctrl", pc::bda::kCtrlDown},        {"Alt", pc::bda::kAltDown},
    {"LShift", pc::bda::kLeftShiftDown}, {"Control", pc::bda::kCtrlDown},
};
// The entries before the aliases, each with a bit of its own. script_key stops here, since going
// on to LShift and Control would write the same modifier twice.
constexpr size_t kPrimaryModifiers = 4;

// Compares without regard to letter case. Both strings must end together, so "Pg" does not match
// "PgUp".
bool same_name(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return i == a.size() && b[i] == '\0';
}

// The US keyboard: each printable ASCII character, the key that gives it and
// whether Shift is needed.
struct UsKey {
  uint16_t key;
  bool shift;
};

// Finds the character in the row strings and adds its index to the row's first key code, which
// works because the codes run on along a row. 'E' is at index 2 of the second shifted row, so it
// gives kQ + 2 with Shift. Plain and shifted strings must stay aligned position by position.
// Control characters and anything else not in the rows give nullopt.
std::optional<UsKey> us_key(char c) {
  static constexpr const char* kRows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`",
                                          "\\zxcvbnm,./"};
  static constexpr const char* kShiftedRows[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~",
                                                 "|ZXCVBNM<>?"};
  static constexpr uint16_t kFirstKey[] = {pc::key::k1, pc::key::kQ, pc::key::kA,
                                           pc::key::kBackslash};
  if (c == ' ') return UsKey{pc::key::kSpace, false};
  for (int row = 0; row < 4; ++row) {
    for (int shifted = 0; shifted < 2; ++shifted) {
      const char* keys = shifted ? kShiftedRows[row] : kRows[row];
      for (int i = 0; keys[i] != '\0'; ++i) {
        if (keys[i] != c) continue;
        uint16_t key = uint16_t(kFirstKey[row] + i);
        // The third row ends with the backquote key, which sits apart at 29h,
        // and the fourth row jumps from the backslash (2Bh) to Z (2Ch).
        if (row == 2 && i == 11) key = pc::key::kBackquote;
        return UsKey{key, shifted != 0};
      }
    }
  }
  return std::nullopt;
}

std::optional<double> parse_number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // The whole text must be used up, so "1x" is refused, and so are "inf" and "nan", which strtod
  // itself accepts.
  if (end == nullptr || *end != '\0' || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> parse_int(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  // The range test also catches overflow, since strtol then returns the largest or smallest long,
  // and it makes the cast to int lossless.
  if (*end != '\0' || v < -100000 || v > 100000) return std::nullopt;
  return int(v);
}

// Decodes UTF-8; false on a malformed sequence, an overlong form, a
// surrogate or a code point beyond U+10FFFF.
bool decode_utf8(const std::string& s, std::vector<char32_t>* out) {
  // Indexed by the number of continuation bytes: the smallest code point that needs that many. The
  // bytes C0 80 decode to 0, which is below 80h, and are refused as overlong.
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (b < 0x80) {
      cp = b;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F;
      extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F;
      extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07;
      extra = 3;
    } else {
      return false;
    }
    // The last continuation byte would be at i + extra, so a sequence cut off by the end of the
    // string is refused before it is read.
    if (i + size_t(extra) >= s.size() && extra > 0) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(s[i + size_t(k)]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    if (out != nullptr) out->push_back(cp);
    i += size_t(extra) + 1;
  }
  return true;
}

std::string hex(char32_t cp) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", unsigned(cp));
  return text;
}

std::optional<ScriptCommand> parse_command(const std::string& line, std::string* why) {
  const size_t space = line.find(' ');
  const std::string verb = line.substr(0, space);
  const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
  std::istringstream words(rest);
  std::vector<std::string> args;
  for (std::string w; words >> w;) args.push_back(w);

  ScriptCommand c{};
  if (verb == "wait") {
    c.kind = Kind::kWait;
    const auto seconds = args.size() == 1 ? parse_number(args[0]) : std::nullopt;
    if (!seconds || *seconds < 0 || *seconds > 1e6) {
      *why = tr("wait takes one number of seconds, 0 or more");
      return std::nullopt;
    }
    c.duration_ns = int64_t(std::llround(*seconds * 1e9));
    return c;
  }
  if (verb == "sync") {
    if (!args.empty()) {
      *why = tr("sync takes nothing");
      return std::nullopt;
    }
    c.kind = Kind::kSync;
    return c;
  }
  if (verb == "key" || verb == "down" || verb == "up") {
    if (args.size() != 1) {
      // TRANSLATORS: the script's command: key, down or up.
      *why = tr("%s takes one key name", verb);
      return std::nullopt;
    }
    auto key = parse_key(args[0]);
    if (!key) {
      // TRANSLATORS: the key as the script names it, then the names that
      // are known ("the keys are ...").
      *why = tr("unknown key %s (%s)", args[0], key_names_help());
      return std::nullopt;
    }
    if (verb == "down") key->kind = Kind::kKeyDown;
    if (verb == "up") key->kind = Kind::kKeyUp;
    return key;
  }
  if (verb == "type") {
    c.kind = Kind::kType;
    std::vector<char32_t> chars;
    if (!decode_utf8(rest, &chars)) {
      *why = tr("the text is not UTF-8");
      return std::nullopt;
    }
    for (const char32_t ch : chars) {
      if (ch < 0x80) {
        const auto k = us_key(char(ch));
        if (!k) {
          // TRANSLATORS: a character as U+XXXX.
          *why = tr("no key types %s", hex(ch));
          return std::nullopt;
        }
        c.typed.push_back({true, k->key, k->shift ? pc::bda::kLeftShiftDown : uint8_t(0), 0});
        continue;
      }
      const uint8_t code = pc::cp437::from_unicode(ch);
      if (code == 0) {
        *why = tr("the character %s has no code in code page 437", hex(ch));
        return std::nullopt;
      }
      c.typed.push_back({false, 0, 0, code});
    }
    return c;
  }
  if (verb == "mouse") {
    c.kind = Kind::kMouse;
    const auto x = args.size() == 2 ? parse_int(args[0]) : std::nullopt;
    const auto y = args.size() == 2 ? parse_int(args[1]) : std::nullopt;
    if (!x || !y || *x < 0 || *x > 319 || *y < 0 || *y > 199) {
      *why = tr("mouse takes X 0..319 and Y 0..199");
      return std::nullopt;
    }
    c.x = *x;
    c.y = *y;
    return c;
  }
  if (verb == "press" || verb == "release" || verb == "click") {
    c.kind = verb == "press" ? Kind::kPress : verb == "release" ? Kind::kRelease : Kind::kClick;
    if (args.size() != 1 || (args[0] != "left" && args[0] != "right")) {
      // TRANSLATORS: the script's command, press, release or click, then
      // the names of the mouse's buttons it takes.
      *why = tr("%s takes left or right", verb);
      return std::nullopt;
    }
    c.button = args[0] == "left" ? 0 : 1;
    return c;
  }
  if (verb == "shot") {
    c.kind = Kind::kShot;
    if (rest.empty()) {
      *why = tr("shot takes a file name");
      return std::nullopt;
    }
    c.file = rest;
    return c;
  }
  *why = tr("unknown command %s", verb);
  return std::nullopt;
}

// A "set" line: `words` after the verb. `set_on` is the line that set the
// setting before, 0 for none.
bool parse_setting(const std::string& words, Script& script, int line, int& set_on,
                   std::string* why) {
  std::istringstream in(words);
  std::vector<std::string> args;
  for (std::string w; in >> w;) args.push_back(w);
  if (args.size() != 2 || args[0] != "return_to_catalogue") {
    *why = tr("set takes a setting and its value: set return_to_catalogue on (or off)");
    return false;
  }
  if (args[1] != "on" && args[1] != "off") {
    *why = tr("set return_to_catalogue %s: use on or off", args[1]);
    return false;
  }
  if (set_on != 0) {
    *why = tr("return_to_catalogue is set twice, on lines %s and %s", set_on, line);
    return false;
  }
  set_on = line;
  script.return_to_catalogue = args[1] == "on";
  return true;
}

// What is wrong with a line of the script, with the line's number.
std::string line_error(int number, const std::string& why) {
  // TRANSLATORS: the number of the script's line, then what is wrong with it.
  return tr("line %s: %s", number, why);
}

std::string trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const size_t last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

}  // namespace

std::string key_names_help() {
  std::string keys, modifiers;
  for (size_t i = 0; i < kPrimaryKeyNames; ++i) {
    if (i > 0) keys += ' ';
    keys += kNamedKeys[i].name;
  }
  for (size_t i = 0; i < kPrimaryModifiers; ++i) {
    if (i > 0) modifiers += ' ';
    modifiers += std::string(kModifiers[i].name) + "+";
  }
  // TRANSLATORS: the names of the keys (Enter Esc Space ...), then those of
  // the modifiers (Shift+ RShift+ ...), which a script writes as they are.
  return tr(
      "the keys are %s, a letter, a digit or the punctuation of a US keyboard, after "
      "modifiers %s",
      keys, modifiers);
}

// Searches the primary names, which cover the code of every alias too. Returns null for keys
// without a name in the table, such as letters and digits; script_key finds those through us_key.
const char* key_name(uint16_t key) {
  for (size_t i = 0; i < kPrimaryKeyNames; ++i) {
    if (kNamedKeys[i].key == key) return kNamedKeys[i].name;
  }
  return nullptr;
}

std::string script_key(uint16_t key, uint8_t shifts) {
  std::string name;
  if (const char* named = key_name(key)) {
    name = named;
  } else {
    // Looks for the unshifted character of the key, because Shift is written as a modifier: the 2
    // key with left Shift becomes "Shift+2", not "@". The space is left out of the range since it
    // has a name in the table. A key found neither way gives an empty string.
    for (char c = '!'; c <= '~' && name.empty(); ++c) {
      const auto k = us_key(c);
      if (k && !k->shift && k->key == key) name = std::string(1, c);
    }
    if (name.empty()) return {};
  }
  std::string mods;
  for (size_t i = 0; i < kPrimaryModifiers; ++i) {
    if ((shifts & kModifiers[i].bit) != 0) mods += std::string(kModifiers[i].name) + "+";
  }
  return mods + name;
}

std::optional<ScriptCommand> parse_key(const std::string& name) {
  ScriptCommand c{};
  c.kind = Kind::kKey;
  std::string rest = name;
  // Modifiers come first, each followed by '+'; what is left is the key,
  // which may itself be '+'.
  for (;;) {
    const size_t plus = rest.find('+');
    if (plus == std::string::npos || plus + 1 >= rest.size()) break;
    const std::string mod = rest.substr(0, plus);
    bool known = false;
    for (const Modifier& m : kModifiers) {
      if (same_name(mod, m.name)) {
        c.shifts |= m.bit;
        known = true;
      }
    }
    if (!known) return std::nullopt;
    rest = rest.substr(plus + 1);
  }
  for (const NamedKey& k : kNamedKeys) {
    if (same_name(rest, k.name)) {
      c.key = k.key;
      return c;
    }
  }
  if (rest.size() == 1) {
    const auto k = us_key(rest[0]);
    if (!k) return std::nullopt;
    c.key = k->key;
    if (k->shift) c.shifts |= pc::bda::kLeftShiftDown;
    return c;
  }
  return std::nullopt;
}

std::optional<Script> parse_script(const std::string& text, std::string* error) {
  Script script;
  constexpr const char kByteOrderMark[] = "\xEF\xBB\xBF";
  std::istringstream in(text.compare(0, 3, kByteOrderMark) == 0 ? text.substr(3) : text);
  int number = 0;
  int return_set_on = 0;
  for (std::string raw; std::getline(in, raw);) {
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (raw.find('\0') != std::string::npos) {
      *error = line_error(number, tr("a NUL byte"));
      return std::nullopt;
    }
    // Nor a control character but the tab, which a terminal would act on
    // when a message shows the line (ESC starts its sequences).
    for (const char c : raw) {
      const auto byte = static_cast<unsigned char>(c);
      if ((byte < 0x20 && c != '\t') || byte == 0x7F) {
        char code[8];
        std::snprintf(code, sizeof code, "%02X", byte);
        // TRANSLATORS: the character's code in hexadecimal, as 1B.
        *error = line_error(number, tr("a control character (%sh)", code));
        return std::nullopt;
      }
    }
    if (!decode_utf8(raw, nullptr)) {
      *error = line_error(number, tr("not UTF-8"));
      return std::nullopt;
    }
    // A '#' starts a comment, except in a "type" line, whose text is the
    // whole rest of the line after "type ", blanks and '#' included.
    const size_t first = raw.find_first_not_of(" \t");
    std::string line;
    if (first != std::string::npos && raw.compare(first, 5, "type ") == 0) {
      line = raw.substr(first);
    } else {
      line = trim(raw);
      const size_t hash = line.find('#');
      if (hash != std::string::npos) line = trim(line.substr(0, hash));
    }
    if (line.empty()) continue;
    std::string why;
    if (line == "set" || line.compare(0, 4, "set ") == 0) {
      if (!parse_setting(line.substr(3), script, number, return_set_on, &why)) {
        *error = line_error(number, why);
        return std::nullopt;
      }
      continue;
    }
    auto command = parse_command(line, &why);
    if (!command) {
      *error = line_error(number, why);
      return std::nullopt;
    }
    command->line = number;
    script.commands.push_back(std::move(*command));
  }
  return script;
}

bool read_script_file(const std::filesystem::path& path, std::string* text, std::string* error) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    *error = tr("cannot be read");
    return false;
  }
  if (!std::filesystem::is_regular_file(status)) {
    *error = std::filesystem::is_directory(status) ? tr("a directory, not a script")
                                                   : tr("not a regular file");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = tr("cannot be read");
    return false;
  }
  // Read one byte more than is allowed, to tell a file at the limit from a
  // longer one without reading the longer one whole.
  text->resize(kMaxScriptBytes + 1);
  in.read(text->data(), std::streamsize(text->size()));
  text->resize(size_t(in.gcount()));
  if (text->size() > kMaxScriptBytes) {
    *error = tr("larger than %s bytes", kMaxScriptBytes);
    return false;
  }
  return true;
}

}  // namespace front
