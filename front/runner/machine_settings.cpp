/*
 * Builds a machine configuration from variables fetched through the given lookup, so the values
 * need not come from the process environment itself. Each variable is checked in turn, and the
 * first bad one ends the reading with its message. The printers' settings are read last, into the
 * same configuration.
 */
#include "front/runner/machine_settings.h"

#include <cctype>

#include "front/i18n/tr.h"
#include "front/runner/printer_settings.h"

namespace front {

namespace {

// Words of a setting are of any case, as the host's options are.
std::string lower(const char* text) {
  std::string s = text;
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::optional<pc::MachineConfig> read_machine_settings(const Getenv& getenv, std::string* error) {
  pc::MachineConfig config;
  // An empty value counts as unset, here and for the clock and mouse below, and leaves the
  // configuration's default in place.
  if (const char* adapter = getenv("KEL_EM_ADAPTER"); adapter != nullptr && *adapter != '\0') {
    const std::optional<pc::AdapterKind> kind = pc::parse_adapter(lower(adapter));
    if (!kind) {
      *error = tr("KEL_EM_ADAPTER=%s: use vga, ega, cga or hercules", adapter);
      return std::nullopt;
    }
    config.adapter = *kind;
  }
  if (const char* clock = getenv("KEL_EM_CLOCK"); clock != nullptr && *clock != '\0') {
    const std::string c = lower(clock);
    if (c == "virtual") {
      config.clock = pc::ClockKind::kVirtual;
    } else if (c == "real") {
      config.clock = pc::ClockKind::kReal;
    } else {
      *error = tr("KEL_EM_CLOCK=%s: use virtual or real", c);
      return std::nullopt;
    }
  }
  if (const char* mouse = getenv("KEL_EM_MOUSE"); mouse != nullptr && *mouse != '\0') {
    const std::string m = lower(mouse);
    if (m != "on" && m != "off") {
      *error = tr("KEL_EM_MOUSE=%s: use on or off", m);
      return std::nullopt;
    }
    // Only "on" and "off" get this far, so anything but "on" means off.
    config.mouse = m == "on";
  }
  if (!read_printer_settings(getenv, config, error)) return std::nullopt;
  return config;
}

}  // namespace front
