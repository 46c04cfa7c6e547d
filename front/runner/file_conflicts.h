// Settings that name one file twice. An output (the sound log, a printer's
// stream) that is also the script, the configuration file, another output
// or a program on the drive would overwrite or mix into it before anyone
// noticed: such a run is refused at start.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "front/runner/runner.h"

namespace front {

// The message naming both settings, in the runner's form
// ("KEL_EM_SOUND_LOG=...: ..."), or nullopt when no two name the same file.
std::optional<std::string> file_conflict(const RunnerSettings& settings,
                                         const std::filesystem::path& config_file);

}  // namespace front
