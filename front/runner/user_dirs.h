// The user's well-known folders as xdg-user-dir finds them: the shell
// assignments of $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs
// when that is not set), XDG_PICTURES_DIR="$HOME/Pictures" and the like,
// read here without a shell. As in xdg-user-dir, the environment's own
// XDG_<NAME>_DIR counts where the file has none, and the home directory
// stands for a folder that neither names.
#pragma once

#include <filesystem>
#include <string>

#include "front/runner/machine_settings.h"

namespace front {

// The value a user-dirs.dirs text assigns to `variable` (its last
// assignment, as the shell keeps it), quotes and backslashes undone and
// $HOME or ${HOME} replaced by `home`; empty when it assigns none, or a
// value that is neither absolute nor under $HOME (which xdg-user-dirs
// never writes) or needs a home that is not set.
std::filesystem::path user_dir_in(const std::string& text, const std::string& variable,
                                  const std::string& home);

// The folder xdg-user-dir NAME gives ("PICTURES"); empty when neither the
// file, nor the environment, nor $HOME gives one.
std::filesystem::path user_dir(const Getenv& getenv, const std::string& name);

}  // namespace front
