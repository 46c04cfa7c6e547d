/*
 * Turns the fault and head variables of each printer port into entries of the machine's
 * configuration. An unset or empty variable leaves its entry as it was. The first bad value stops
 * the reading with false, and entries set before it stay set.
 */
#include "front/runner/printer_settings.h"

#include <cstdint>
#include <limits>

#include "front/i18n/tr.h"

namespace front {

namespace {

struct FaultWord {
  const char* word;
  pc::PrinterFault::Kind kind;
  bool counted;  // followed by @N
};

constexpr FaultWord kFaultWords[] = {
    {"offline", pc::PrinterFault::kOffLine, false},
    {"paper-out", pc::PrinterFault::kPaperOut, true},
    {"busy", pc::PrinterFault::kBusy, true},
    {"error", pc::PrinterFault::kError, true},
};

std::optional<uint32_t> parse_count(const std::string& digits) {
  // Ten digits are as many as 4294967295 has, and uint64_t holds any ten, so the sum cannot wrap
  // before the range check refuses 4294967296.
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  uint64_t n = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + uint64_t(c - '0');
  }
  if (n > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  return uint32_t(n);
}

}  // namespace

std::optional<pc::PrinterFault> parse_printer_fault(const std::string& text) {
  const size_t at = text.find('@');
  // Without an @, at is npos and the whole text is the word; busy@100 gives busy, then the count
  // 100.
  const std::string word = text.substr(0, at);
  for (const FaultWord& w : kFaultWords) {
    if (word != w.word) continue;
    if (!w.counted) {
      // Even a bare offline@ is refused.
      if (at != std::string::npos) return std::nullopt;
      return pc::PrinterFault{w.kind, 0};
    }
    // A counted fault needs its @N; paper-out@0 is accepted.
    if (at == std::string::npos) return std::nullopt;
    const std::optional<uint32_t> n = parse_count(text.substr(at + 1));
    if (!n) return std::nullopt;
    return pc::PrinterFault{w.kind, *n};
  }
  return std::nullopt;
}

bool read_printer_settings(const Getenv& getenv, pc::MachineConfig& config, std::string* error) {
  for (size_t i = 0; i < config.printer_faults.size(); ++i) {
    // Ports count from 0 in the array and from 1 in the names.
    const std::string name = "KEL_EM_LPT" + std::to_string(i + 1) + "_FAULT";
    const char* value = getenv(name.c_str());
    if (value == nullptr || *value == '\0') continue;
    const std::optional<pc::PrinterFault> fault = parse_printer_fault(value);
    if (!fault) {
      *error = tr("%s=%s: use offline, paper-out@N, busy@N or error@N", name, value);
      return false;
    }
    config.printer_faults[i] = *fault;
  }
  for (size_t i = 0; i < config.printer_heads.size(); ++i) {
    const std::string name = "KEL_EM_LPT" + std::to_string(i + 1) + "_PINS";
    const char* value = getenv(name.c_str());
    if (value == nullptr || *value == '\0') continue;
    const std::string pins = value;
    // Compared as text, so 09 is refused.
    if (pins == "9") {
      config.printer_heads[i] = pc::PrintHead::k9Pin;
    } else if (pins == "24") {
      config.printer_heads[i] = pc::PrintHead::k24Pin;
    } else {
      *error = tr("%s=%s: use 9 or 24", name, pins);
      return false;
    }
  }
  return true;
}

}  // namespace front
