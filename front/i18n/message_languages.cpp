/*
 * Turns the locale variables into an ordered list of catalogue names without duplicates.
 * message_languages() settles on one locale, lets LANGUAGE replace it, and passes the entries one
 * by one to add_spellings(), which appends to the same list, so earlier entries keep their
 * precedence.
 */
#include "front/i18n/message_languages.h"

#include <algorithm>

namespace front {

namespace {

std::string value_of(const std::function<const char*(const char*)>& getenv, const char* name) {
  // An unset variable reads as an empty one, so callers test only for empty.
  const char* v = getenv(name);
  return v == nullptr ? std::string() : std::string(v);
}

bool is_c_locale(const std::string& name) {
  return name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

// A locale name is language[_territory][.codeset][@modifier]; the less
// specific names leave out the modifier, the territory and the codeset, as
// gettext's search does.
void add_spellings(const std::string& name, std::vector<std::string>& out) {
  const size_t at = name.find('@');
  // The modifier keeps its '@', the codeset its '.' and the territory its '_', so that plain
  // joining rebuilds a name.
  const std::string modifier = at == std::string::npos ? "" : name.substr(at);
  const std::string rest = name.substr(0, at);
  const size_t dot = rest.find('.');
  const std::string codeset = dot == std::string::npos ? "" : rest.substr(dot);
  const std::string place = rest.substr(0, dot);
  const size_t underscore = place.find('_');
  const std::string territory = underscore == std::string::npos ? "" : place.substr(underscore);
  const std::string language = place.substr(0, underscore);
  if (language.empty()) return;
  // The innermost loop drops the codeset first, then the territory, then the modifier. A missing
  // part makes the same spelling twice, which the search below leaves out: "de_DE@euro" gives
  // de_DE@euro, de@euro, de_DE, de.
  for (const std::string& m : {modifier, std::string()}) {
    for (const std::string& t : {territory, std::string()}) {
      for (const std::string& c : {codeset, std::string()}) {
        const std::string spelling = language + t + c + m;
        if (std::find(out.begin(), out.end(), spelling) == out.end()) out.push_back(spelling);
      }
    }
  }
}

}  // namespace

std::vector<std::string> message_languages(
    const std::function<const char*(const char* name)>& getenv) {
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = value_of(getenv, name);
    if (!locale.empty()) break;
  }
  if (locale.empty() || is_c_locale(locale)) return {};
  const std::string list = value_of(getenv, "LANGUAGE");
  const std::string chosen = list.empty() ? locale : list;
  std::vector<std::string> languages;
  size_t start = 0;
  // The last entry sets start to size + 1, which ends the loop: for "de:fr" start goes 0, 3, 6.
  while (start <= chosen.size()) {
    const size_t colon = std::min(chosen.find(':', start), chosen.size());
    const std::string entry = chosen.substr(start, colon - start);
    start = colon + 1;
    if (entry.empty()) continue;
    // Languages already listed are kept: "de:C:fr" looks for German only.
    if (is_c_locale(entry)) break;
    add_spellings(entry, languages);
  }
  return languages;
}

}  // namespace front
