// The folder of the files a user keeps: screenshots, key recordings, and the
// printer's stream and sheets where KEL_EM_LPT1 names no file. KEL_EM_OUTPUT
// (the configuration file's `output`) names it; by default it is kel_em in
// the user's pictures folder (xdg-user-dir PICTURES, user_dirs.h), which is
// the home directory where none is set. It is made when the first file goes
// into it, not before, and never chosen inside the DOS drive unless the user
// names it so. Its files are numbered series taken by an exclusive create
// (numbered_file.h), so that two kel_em keeping files there at once never
// write into one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "front/runner/machine_settings.h"
#include "front/runner/numbered_file.h"

namespace front {

class OutputFolder {
 public:
  OutputFolder() = default;
  // `path`, made absolute; an empty path is no folder, `why_none` says why.
  OutputFolder(const std::filesystem::path& path, std::string why_none);

  // Where the files go (absolute); empty when there is no folder.
  const std::filesystem::path& path() const { return path_; }
  // The folder, made with its parents if it is not there yet; false with
  // *error saying which folder and why when it cannot be had.
  bool make(std::string* error) const;
  // The next free file of the series in the folder, created empty; none
  // with *error saying why.
  std::optional<ClaimedFile> claim(const NumberedName& name, int first, int last,
                                   std::string* error) const;

 private:
  std::filesystem::path path_;
  std::string why_none_;
};

// The default folder: kel_em in the pictures folder, else in the home
// directory; empty when neither is known.
std::filesystem::path default_output_folder(const Getenv& getenv);

// The folder KEL_EM_OUTPUT names, or the default; nullopt, with a message
// naming the variable, for a value that names something other than a
// folder.
std::optional<OutputFolder> read_output_folder(const Getenv& getenv, std::string* error);

}  // namespace front
