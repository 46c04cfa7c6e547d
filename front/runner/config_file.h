// kel_em's configuration file: INI text, the file KEL_EM_CONFIG names or
// else $XDG_CONFIG_HOME/kel_em/kel_em.conf ($HOME/.config when that is not
// set), read once at the start.
//
//   [machine]           each machine setting of the environment, named after
//   adapter = cga       its variable without KEL_EM_ in lower case
//   drive = ~/kel
//   [window]            how the window shows the machine (window_settings.h)
//   scaling = integer
//
// Lines that start with '#' or ';' are comments. A setting in the
// environment wins over the file's; the file's values go through the same
// checks as the environment's, and a bad one is reported with its line.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "front/front_end/window_settings.h"
#include "front/runner/machine_settings.h"

namespace front {

struct ConfigFile {
  struct Entry {
    std::string value;
    int line = 0;
  };
  std::filesystem::path path;            // empty: there is no file
  std::map<std::string, Entry> machine;  // by the variable's name, KEL_EM_ADAPTER
  WindowSettings window;
};

// The file's settings; nullopt, with "FILE line N: reason" or "FILE: reason"
// in *error, for a file that KEL_EM_CONFIG names and that cannot be read, a
// line that is not a setting, an unknown one, or a bad [window] value. No
// file at the default place is no setting; KEL_EM_CONFIG set to nothing
// skips the file.
std::optional<ConfigFile> read_config_file(const Getenv& environment, std::string* error);
std::optional<ConfigFile> parse_config(const std::string& text, const std::filesystem::path& path,
                                       const Getenv& environment, std::string* error);

// The settings as the runner reads them: the environment's, and where it
// has none, the file's [machine] section's.
Getenv settings_getenv(const Getenv& environment, const ConfigFile& file);

// A setting's error as kel_em reports it: one that came from the file says
// which file, which line and which key.
std::string setting_error_text(const std::string& error, const Getenv& environment,
                               const ConfigFile& file);

// The machine settings' variables, KEL_EM_ADAPTER and the others.
extern const char* const kMachineSettingNames[];
extern const size_t kMachineSettingCount;

}  // namespace front
