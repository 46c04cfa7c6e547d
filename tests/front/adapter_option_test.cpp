// The host's adapter options against the machine's card.
#include "front/runner/adapter_option.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pc::AdapterKind;

// A row of the table. `said` is compared as a prefix, so a row stops before the advice that ends
// the message; the full text is compared once, after the loop.
struct OptionCase {
  const char* option;
  AdapterKind machine;
  const char* said;  // the start of what kel_em says, or null for nothing
};

TEST(AdapterOption, IsSaidWhenTheMachinesCardIsNotTheOneAskedFor) {
  // /EGA is quiet on a VGA too, and /CGA on an EGA or a VGA, while /HRC is quiet only on the
  // Hercules. Options count in any case, and the message repeats them as typed. /HRCX shows that
  // the whole word must match.
  const OptionCase cases[] = {
      {"/HRC", AdapterKind::kHercules, nullptr},
      {"/hrc", AdapterKind::kVga, "/hrc asks for a Hercules card, but the machine has a VGA"},
      {"/HRC", AdapterKind::kCga, "/HRC asks for a Hercules card, but the machine has a CGA"},
      {"/EGA", AdapterKind::kVga, nullptr},
      {"/EGA", AdapterKind::kEga, nullptr},
      {"/EGA", AdapterKind::kCga, "/EGA asks for an EGA, but the machine has a CGA"},
      {"/Ega", AdapterKind::kHercules, "/Ega asks for an EGA, but the machine has a Hercules card"},
      {"/CGA", AdapterKind::kVga, nullptr},
      {"/CGA", AdapterKind::kEga, nullptr},
      {"/CGA", AdapterKind::kHercules, "/CGA asks for a CGA, but the machine has a Hercules card"},
      {"/B", AdapterKind::kHercules, nullptr},
      {"/HRCX", AdapterKind::kVga, nullptr},
  };
  for (const OptionCase& c : cases) {
    // /B comes first, so the option must be found behind an argument that asks for no card.
    const auto said = front::adapter_option_mismatch({"/B", c.option}, c.machine);
    if (c.said == nullptr) {
      EXPECT_FALSE(said) << c.option << " on " << pc::adapter_name(c.machine) << ": " << *said;
      continue;
    }
    ASSERT_TRUE(said) << c.option << " on " << pc::adapter_name(c.machine);
    // Searching backwards from position 0 can match only at the start.
    EXPECT_EQ(said->rfind(c.said, 0), 0u) << *said;
  }
  EXPECT_EQ(*front::adapter_option_mismatch({"/HRC"}, AdapterKind::kVga),
            "/HRC asks for a Hercules card, but the machine has a VGA, so the host's picture goes "
            "nowhere; choose the card with adapter = hercules in the configuration file or "
            "KEL_EM_ADAPTER=hercules");
}

}  // namespace
