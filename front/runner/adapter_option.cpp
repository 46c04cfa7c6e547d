/*
 * Compares the arguments with a table of adapter options and returns a message for the first one
 * that the machine's card cannot serve. The table holds a predicate for each option, so a newer
 * card can satisfy an option for an older one. Its texts are only marked by tr_noop and are
 * translated when the message is built.
 */
#include "front/runner/adapter_option.h"

#include <cctype>

#include "front/i18n/tr.h"

namespace front {

namespace {

// The option must be written in upper case, because same_letters raises only the argument's
// letters before comparing.
struct AdapterOption {
  const char* option;
  const char* card;     // as the message names it
  const char* setting;  // the adapter setting that gives one
  bool (*served_by)(pc::AdapterKind);
};

constexpr AdapterOption kOptions[] = {
    {"/HRC", tr_noop("a Hercules card"), "hercules",
     [](pc::AdapterKind k) { return k == pc::AdapterKind::kHercules; }},
    {"/EGA", tr_noop("an EGA"), "ega",
     [](pc::AdapterKind k) { return k == pc::AdapterKind::kEga || k == pc::AdapterKind::kVga; }},
    {"/CGA", tr_noop("a CGA"), "cga",
     [](pc::AdapterKind k) { return k != pc::AdapterKind::kHercules; }},
};

// Compares whole strings, b being in upper case: "/ega" equals "/EGA", but "/EGAX" does not, since
// b ends at index 4 while a has 5 characters.
bool same_letters(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != b[i]) return false;
  }
  return i == a.size() && b[i] == '\0';
}

}  // namespace

std::optional<std::string> adapter_option_mismatch(const std::vector<std::string>& arguments,
                                                   pc::AdapterKind machine) {
  for (const std::string& argument : arguments) {
    for (const AdapterOption& o : kOptions) {
      // On a VGA, /EGA is passed over as served, while /HRC goes on to the message.
      if (!same_letters(argument, o.option) || o.served_by(machine)) continue;
      const char* has = machine == pc::AdapterKind::kHercules ? tr_noop("a Hercules card")
                        : machine == pc::AdapterKind::kCga    ? tr_noop("a CGA")
                        : machine == pc::AdapterKind::kEga    ? tr_noop("an EGA")
                                                              : tr_noop("a VGA");
      return tr(
          "%1$s asks for %2$s, but the machine has %3$s, so the host's picture goes nowhere; "
          "choose the card with adapter = %4$s in the configuration file or KEL_EM_ADAPTER=%4$s",
          argument, tr(o.card), tr(has), o.setting);
    }
  }
  return std::nullopt;
}

}  // namespace front
