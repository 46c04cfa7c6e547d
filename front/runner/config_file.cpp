#include "front/runner/config_file.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "front/i18n/tr.h"

namespace front {

const char* const kMachineSettingNames[] = {
    "KEL_EM_ADAPTER",    "KEL_EM_MOUSE",      "KEL_EM_DRIVE",      "KEL_EM_DISPLAY",
    "KEL_EM_SCRIPT",     "KEL_EM_LPT1",       "KEL_EM_LPT2",       "KEL_EM_LPT3",
    "KEL_EM_LPT1_FAULT", "KEL_EM_LPT2_FAULT", "KEL_EM_LPT3_FAULT", "KEL_EM_LPT1_PINS",
    "KEL_EM_LPT2_PINS",  "KEL_EM_LPT3_PINS",  "KEL_EM_SOUND_LOG",  "KEL_EM_VIDEO_DUMP",
    "KEL_EM_TIMEOUT",    "KEL_EM_CLOCK",      "KEL_EM_OUTPUT",     "KEL_EM_RETURN_TO_CATALOGUE",
};
// Other files see the array without its length, so the count has to be worked out here, where
// sizeof knows it.
const size_t kMachineSettingCount = sizeof kMachineSettingNames / sizeof kMachineSettingNames[0];

namespace {

constexpr char kPrefix[] = "KEL_EM_";
constexpr size_t kPrefixLength = sizeof kPrefix - 1;
// A configuration file is a few lines; as with scripts, anything past 1 MiB
// is refused before it is read.
constexpr uintmax_t kMaxConfigBytes = 1 << 20;

std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Whether the bytes are UTF-8 (RFC 3629: no overlong forms, no surrogates,
// nothing past U+10FFFF).
bool is_utf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    int more = 0;
    uint32_t code = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      more = 1;
      code = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      more = 2;
      code = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      more = 3;
      code = b & 0x07;
    } else {
      return false;
    }
    if (i + more >= s.size()) return false;
    for (int k = 1; k <= more; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      code = (code << 6) | (c & 0x3F);
    }
    static constexpr uint32_t kLowest[4] = {0, 0x80, 0x800, 0x10000};
    if (code < kLowest[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += size_t(more) + 1;
  }
  return true;
}

// The lines of a text with LF, CR LF or CR alone at their ends.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' || c == '\r') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Taking off the carriage return lets a file with CR LF line ends read like any other. Once a
// first character is found, the search for the last one cannot fail.
std::string trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// A std::string must not be built from a null pointer, so an unset variable becomes an empty
// string here.
std::string set_value(const Getenv& environment, const char* name) {
  const char* v = environment(name);
  return v == nullptr ? std::string() : std::string(v);
}

// The variable a [machine] key stands for, or empty for none.
std::string variable_of_key(const std::string& key) {
  // The names are lowered and the key is not: "lpt1_fault" finds KEL_EM_LPT1_FAULT, while
  // "Adapter" finds nothing.
  for (size_t i = 0; i < kMachineSettingCount; ++i) {
    std::string lower = kMachineSettingNames[i] + kPrefixLength;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower == key) return kMachineSettingNames[i];
  }
  return {};
}

bool names_a_file(const std::string& variable) {
  return variable == "KEL_EM_DRIVE" || variable == "KEL_EM_SCRIPT" ||
         variable == "KEL_EM_SOUND_LOG" || variable == "KEL_EM_VIDEO_DUMP" ||
         variable == "KEL_EM_OUTPUT" ||
         (variable.rfind("KEL_EM_LPT", 0) == 0 && variable.size() == kPrefixLength + 4);
}

}  // namespace

std::optional<ConfigFile> parse_config(const std::string& text, const std::filesystem::path& path,
                                       const Getenv& environment, std::string* error) {
  ConfigFile file;
  file.path = path;
  std::string section;
  int number = 0;
  const auto fail = [&](const std::string& why) {
    // TRANSLATORS: the configuration file, the number of its line, what is
    // wrong with that line.
    *error = tr("%s line %s: %s", path, number, why);
    return std::nullopt;
  };
  // A byte-order mark may start the file, as it may a script.
  const std::string body = text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text;
  // Where each section's keys were given, to refuse one given twice.
  std::map<std::string, int> given;
  for (const std::string& raw : lines_of(body)) {
    ++number;
    // Refused before anything of the line is shown.
    if (raw.find('\0') != std::string::npos) return fail(tr("a NUL byte; the file is text"));
    // Nor a control character, which a terminal would act on (ESC starts
    // its sequences); a tab is blank.
    for (const char c : raw) {
      const auto byte = static_cast<unsigned char>(c);
      if ((byte < 0x20 && c != '\t') || byte == 0x7F) {
        char code[8];
        std::snprintf(code, sizeof code, "%02X", byte);
        return fail(tr("a control character (%sh); the file is text", code));
      }
    }
    if (!is_utf8(raw)) return fail(tr("not UTF-8 text"));
    const std::string line = trim(raw);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line[0] == '[') {
      if (line.back() != ']') return fail(tr("a section is [machine] or [window]"));
      section = trim(line.substr(1, line.size() - 2));
      if (section != "machine" && section != "window") {
        return fail(tr("unknown section [%s]; the sections are [machine] and [window]", section));
      }
      continue;
    }
    const size_t equals = line.find('=');
    if (equals == std::string::npos) return fail(tr("not a setting: write key = value"));
    const std::string key = lower(trim(line.substr(0, equals)));
    std::string value = trim(line.substr(equals + 1));
    if (section.empty()) {
      return fail(tr("%s comes before any section ([machine] or [window])", key));
    }
    const auto [before, first] = given.try_emplace(section + "." + key, number);
    if (!first) {
      return fail(tr("%s is given twice in [%s], on lines %s and %s", key, section, before->second,
                     number));
    }
    if (section == "window") {
      // Its values are words and numbers, of any case as the options are.
      value = lower(value);
      std::string why;
      if (!set_window_setting(file.window, key, value, &why)) {
        return fail(tr("%s = %s: %s", key, value, why));
      }
      continue;
    }
    const std::string variable = variable_of_key(key);
    if (variable.empty()) {
      std::string known;
      for (size_t i = 0; i < kMachineSettingCount; ++i) {
        std::string lower = kMachineSettingNames[i] + kPrefixLength;
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        known += (i == 0 ? "" : ", ") + lower;
      }
      return fail(tr("%s is not a setting of [machine]; they are %s", key, known));
    }
    // A home directory is written ~ in a file as it is in a shell. Words
    // are of any case, as the options are; file names keep theirs.
    const std::string home = set_value(environment, "HOME");
    if (names_a_file(variable)) {
      if (value.rfind("~/", 0) == 0 && !home.empty()) value = home + value.substr(1);
    } else {
      value = lower(value);
    }
    file.machine[variable] = {value, number};
  }
  return file;
}

std::optional<ConfigFile> read_config_file(const Getenv& environment, std::string* error) {
  const char* named = environment("KEL_EM_CONFIG");
  std::filesystem::path path;
  if (named != nullptr) {
    if (*named == '\0') return ConfigFile{};
    path = named;
  } else {
    const std::string xdg = set_value(environment, "XDG_CONFIG_HOME");
    const std::string home = set_value(environment, "HOME");
    if (!xdg.empty()) {
      path = std::filesystem::path(xdg) / "kel_em" / "kel_em.conf";
    } else if (!home.empty()) {
      path = std::filesystem::path(home) / ".config" / "kel_em" / "kel_em.conf";
    } else {
      return ConfigFile{};
    }
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return ConfigFile{};
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    *error = std::filesystem::exists(path, ec) ? tr("KEL_EM_CONFIG=%s: not a regular file", path)
                                               : tr("KEL_EM_CONFIG=%s: no such file", path);
    if (named == nullptr) *error = tr("%s: not a regular file", path);
    return std::nullopt;
  }
  if (std::filesystem::file_size(path, ec) > kMaxConfigBytes) {
    *error = tr("%s: larger than 1 MiB, which no configuration file is", path);
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    *error = tr("%s: cannot be read", path);
    return std::nullopt;
  }
  return parse_config(text.str(), path, environment, error);
}

// The returned function copies the environment's lookup but refers to file, so the ConfigFile must
// outlive it. The pointers it hands out lead into the map and hold as long as the entry is
// unchanged. A variable set to nothing counts as unset and lets the file's value through.
Getenv settings_getenv(const Getenv& environment, const ConfigFile& file) {
  return [environment, &file](const char* name) -> const char* {
    const char* v = environment(name);
    if (v != nullptr && *v != '\0') return v;
    const auto it = file.machine.find(name);
    return it == file.machine.end() ? v : it->second.value.c_str();
  };
}

std::string setting_error_text(const std::string& error, const Getenv& environment,
                               const ConfigFile& file) {
  // The runner's messages start with the variable: "KEL_EM_MOUSE=x: ...".
  size_t end = 0;
  while (end < error.size() &&
         (std::isupper(static_cast<unsigned char>(error[end])) ||
          std::isdigit(static_cast<unsigned char>(error[end])) || error[end] == '_')) {
    ++end;
  }
  const std::string variable = error.substr(0, end);
  const auto it = file.machine.find(variable);
  const char* from_environment = environment(variable.c_str());
  if (it == file.machine.end() || (from_environment != nullptr && *from_environment != '\0')) {
    return error;
  }
  std::string rest = error.substr(end);
  const std::string assigned = "=" + it->second.value;
  if (rest.rfind(assigned, 0) == 0) rest = rest.substr(assigned.size());
  std::string key = variable.substr(kPrefixLength);
  for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
  // TRANSLATORS: the configuration file, the line, the key and its value as
  // the line gives them, then what is wrong with the value, its separator
  // included (": use on or off").
  return tr("%s line %s: %s = %s%s", file.path, it->second.line, key, it->second.value, rest);
}

}  // namespace front
