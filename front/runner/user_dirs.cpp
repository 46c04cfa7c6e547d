/*
 * Finds a user's folder by trying three sources in turn: the user-dirs.dirs file, the environment
 * variable of the same name, then the home directory. user_dir picks the file and hands its text
 * to user_dir_in, which scans it line by line and has unquote undo the shell quoting. An empty
 * path means "not found" between them and moves the search on.
 */
#include "front/runner/user_dirs.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

namespace front {

namespace {

// An unset variable and an empty one look alike to the callers.
std::string value_of(const Getenv& getenv, const char* name) {
  const char* v = getenv(name);
  return v == nullptr ? std::string() : std::string(v);
}

// A shell word as the file writes it: "…" with \" \\ \$ \` escapes and
// $HOME inside, or bare up to a blank or a comment. Sets *uses_home when
// the value refers to $HOME.
std::string unquote(const std::string& word, const std::string& home, bool* uses_home) {
  std::string out;
  bool quoted = false;
  for (size_t i = 0; i < word.size(); ++i) {
    const char c = word[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (c == '\\' && i + 1 < word.size()) {
      // The escaped character is copied unseen by the other tests, so \" does not end the quotes
      // and \$HOME stays text.
      out += word[++i];
    } else if (c == '$' &&
               (word.compare(i, 5, "$HOME") == 0 || word.compare(i, 7, "${HOME}") == 0)) {
      const bool braced = word[i + 1] == '{';
      const size_t after = i + (braced ? 7 : 5);
      // $HOMEDIR is another variable, which the file never names.
      const char next = after < word.size() ? word[after] : '/';
      if (!braced && (std::isalnum(static_cast<unsigned char>(next)) || next == '_')) {
        out += c;
        continue;
      }
      *uses_home = true;
      out += home;
      // The loop's own ++i then lands on the first character after the name.
      i = after - 1;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '#')) {
      break;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::filesystem::path user_dir_in(const std::string& text, const std::string& variable,
                                  const std::string& home) {
  std::filesystem::path found;
  std::istringstream lines(text);
  std::string line;
  const std::string assignment = variable + "=";
  while (std::getline(lines, line)) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, assignment.size(), assignment) != 0) {
      continue;
    }
    bool uses_home = false;
    const std::string value = unquote(line.substr(start + assignment.size()), home, &uses_home);
    // Cleared before the value is judged, so a later assignment that cannot be used also cancels
    // an earlier good one.
    found.clear();
    // Without a home, "$HOME/Pictures" would turn into /Pictures and pass for an absolute path.
    if (uses_home && home.empty()) continue;
    if (!value.empty() && value[0] == '/') found = value;
  }
  return found;
}

std::filesystem::path user_dir(const Getenv& getenv, const std::string& name) {
  const std::string home = value_of(getenv, "HOME");
  const std::string config = value_of(getenv, "XDG_CONFIG_HOME");
  std::filesystem::path file;
  if (!config.empty()) {
    file = std::filesystem::path(config) / "user-dirs.dirs";
  } else if (!home.empty()) {
    file = std::filesystem::path(home) / ".config" / "user-dirs.dirs";
  }
  const std::string variable = "XDG_" + name + "_DIR";
  if (!file.empty()) {
    std::ifstream in(file);
    std::ostringstream text;
    // A file that cannot be opened leaves the text empty, and the search goes on below.
    text << in.rdbuf();
    const std::filesystem::path dir = user_dir_in(text.str(), variable, home);
    if (!dir.empty()) return dir;
  }
  const std::string own = value_of(getenv, variable.c_str());
  if (!own.empty() && own[0] == '/') return own;
  return home;
}

}  // namespace front
