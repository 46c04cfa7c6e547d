#include "front/runner/machine_settings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct Case {
  std::map<std::string, std::string> env;
  bool ok;
  pc::AdapterKind adapter;
  pc::ClockKind clock;
};

TEST(MachineSettings, ReadsAdapterAndClockFromTheEnvironment) {
  const Case cases[] = {
      {{}, true, pc::AdapterKind::kVga, pc::ClockKind::kVirtual},
      {{{"KEL_EM_ADAPTER", "ega"}}, true, pc::AdapterKind::kEga, pc::ClockKind::kVirtual},
      {{{"KEL_EM_ADAPTER", "cga"}, {"KEL_EM_CLOCK", "real"}},
       true,
       pc::AdapterKind::kCga,
       pc::ClockKind::kReal},
      {{{"KEL_EM_ADAPTER", "hercules"}}, true, pc::AdapterKind::kHercules, pc::ClockKind::kVirtual},
      {{{"KEL_EM_ADAPTER", "VGA"}}, false, {}, {}},
      {{{"KEL_EM_ADAPTER", "mda"}}, false, {}, {}},
      {{{"KEL_EM_CLOCK", "fast"}}, false, {}, {}},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto config = front::read_machine_settings(
        [&](const char* name) -> const char* {
          const auto it = c.env.find(name);
          return it == c.env.end() ? nullptr : it->second.c_str();
        },
        &error);
    ASSERT_EQ(config.has_value(), c.ok) << error;
    if (!c.ok) {
      EXPECT_NE(error.find("KEL_EM_"), std::string::npos);
      continue;
    }
    EXPECT_EQ(config->adapter, c.adapter);
    EXPECT_EQ(config->clock, c.clock);
  }
}

}  // namespace
