// The next file of a numbered series (kel_em-0001.png, lpt1-001.png, ...),
// taken by creating it: two kel_em writing into one folder never get the
// same number, whichever comes first.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace front {

struct NumberedName {
  std::string prefix;  // "kel_em-"
  int digits;          // at least this many, with leading zeros
  std::string suffix;  // ".png"
};

// The name of number `n`.
std::string numbered(const NumberedName& name, int n);

struct ClaimedFile {
  std::filesystem::path path;
  int number;
};

// The first number from `first` to `last` whose file in `directory` does
// not exist, created empty with an exclusive create; none when all are taken
// or the folder refuses the file (`error` says why).
std::optional<ClaimedFile> claim_numbered_file(const std::filesystem::path& directory,
                                               const NumberedName& name, int first, int last,
                                               std::string* error);

}  // namespace front
