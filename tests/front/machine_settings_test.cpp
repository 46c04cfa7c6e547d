/*
 * Checks how environment variables become the settings of a machine: its display adapter, its
 * clock and the faults of its printer ports. Each test passes read_machine_settings a lookup over
 * a map instead of the process's environment, so the variables of whoever runs it do not matter. A
 * refused value gives no settings and leaves a text that names the variable. The form of a printer
 * fault is first tested alone, then by way of the ports' variables.
 */
#include "front/runner/machine_settings.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "front/runner/printer_settings.h"

namespace {

struct Case {
  std::map<std::string, std::string> env;
  // When false, adapter and clock are only fillers and are not compared.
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
      // Of any case, as the host's options are.
      {{{"KEL_EM_ADAPTER", "VGA"}, {"KEL_EM_CLOCK", "Real"}},
       true,
       pc::AdapterKind::kVga,
       pc::ClockKind::kReal},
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
    // Fatal on a mismatch, since the lines below dereference config.
    ASSERT_EQ(config.has_value(), c.ok) << error;
    if (!c.ok) {
      EXPECT_NE(error.find("KEL_EM_"), std::string::npos);
      // There is no config to look into after a refusal.
      continue;
    }
    EXPECT_EQ(config->adapter, c.adapter);
    EXPECT_EQ(config->clock, c.clock);
  }
}

TEST(PrinterSettings, FaultsByName) {
  using Fault = pc::PrinterFault;
  struct Row {
    const char* text;
    std::optional<Fault> fault;
  };
  // Only offline stands without a count; the others need one after the @, in plain decimal digits.
  // 4294967295 is the largest 32-bit value, and one more must be refused, not wrapped to 0. Unlike
  // the adapter's names, these are taken in lower case only, so Busy@1 is refused.
  const Row rows[] = {
      {"offline", Fault{Fault::kOffLine, 0}},
      {"paper-out@0", Fault{Fault::kPaperOut, 0}},
      {"paper-out@1200", Fault{Fault::kPaperOut, 1200}},
      {"busy@7", Fault{Fault::kBusy, 7}},
      {"error@4294967295", Fault{Fault::kError, 4294967295u}},
      {"error@4294967296", std::nullopt},
      {"offline@3", std::nullopt},
      {"busy", std::nullopt},
      {"busy@", std::nullopt},
      {"busy@-1", std::nullopt},
      {"busy@1x", std::nullopt},
      {"Busy@1", std::nullopt},
      {"paper-out@ 5", std::nullopt},
      {"jam@3", std::nullopt},
  };
  for (const Row& r : rows) EXPECT_EQ(front::parse_printer_fault(r.text), r.fault) << r.text;
}

TEST(PrinterSettings, EachPortHasItsOwnFaultAndABadOneIsNamed) {
  const std::map<std::string, std::string> env = {{"KEL_EM_LPT1_FAULT", "busy@3"},
                                                  {"KEL_EM_LPT3_FAULT", "offline"}};
  auto getenv = [&](const char* name) -> const char* {
    const auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  };
  std::string error;
  const auto config = front::read_machine_settings(getenv, &error);
  ASSERT_TRUE(config.has_value()) << error;
  EXPECT_EQ(config->printer_faults[0], (pc::PrinterFault{pc::PrinterFault::kBusy, 3}));
  // LPT1 is index 0, so LPT2, which env leaves unset, is index 1 and keeps the default fault.
  EXPECT_EQ(config->printer_faults[1], pc::PrinterFault{});
  EXPECT_EQ(config->printer_faults[2], (pc::PrinterFault{pc::PrinterFault::kOffLine, 0}));

  const std::map<std::string, std::string> bad = {{"KEL_EM_LPT2_FAULT", "on-fire"}};
  const auto refused = front::read_machine_settings(
      [&](const char* name) -> const char* {
        const auto it = bad.find(name);
        return it == bad.end() ? nullptr : it->second.c_str();
      },
      &error);
  EXPECT_FALSE(refused.has_value());
  EXPECT_NE(error.find("KEL_EM_LPT2_FAULT=on-fire"), std::string::npos) << error;
}

}  // namespace
