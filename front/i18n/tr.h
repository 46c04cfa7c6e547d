// kel_em's own messages in the user's language: tr("English text") gives its
// translation from the catalogue the environment chose (message_languages.h)
// when kel_em started, or the English. A message with values names them as
// printf does, %s in order or %N$s by number (message_format.h), so that a
// translation may reorder them: tr("%s line %s: %s", file, line, why).
// Values may be strings, paths or whole numbers.
//
// The English texts are the msgids of po/kel_em.pot, which xgettext takes
// from every tr("...") and tr_noop("...") of front/ (tools/po.sh).
#pragma once

#include <concepts>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "front/i18n/message_format.h"
#include "front/i18n/mo_catalogue.h"

namespace front {

// The catalogue of this process: chosen once, at its first use, from the
// process's environment and found beside its program file; it does not
// change while kel_em runs.
const MoCatalogue& run_catalogue();

// The translation of `msgid`, or `msgid` itself.
std::string_view translated(const char* msgid);

// A text of a table, marked for xgettext and translated where it is used:
// tr(entry.text).
constexpr const char* tr_noop(const char* msgid) {
  return msgid;
}

inline std::string message_value(const std::string& s) {
  return s;
}
inline std::string message_value(std::string_view s) {
  return std::string(s);
}
inline std::string message_value(const char* s) {
  return s == nullptr ? "" : s;
}
inline std::string message_value(const std::filesystem::path& p) {
  return p.string();
}
template <std::integral T>
std::string message_value(T n) {
  return std::to_string(n);
}

template <typename... Values>
std::string tr(const char* msgid, const Values&... values) {
  return format_message(translated(msgid), {message_value(values)...});
}

}  // namespace front
