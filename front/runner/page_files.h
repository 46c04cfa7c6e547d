// Where the sheets of a printer go: beside its byte stream F.prn, as
// F-001.png, F-002.png, ... in the order they leave the printer. As the
// stream is appended to, the numbers go on from the highest one a run before
// left there; each sheet's file is taken by creating it, so that two kel_em
// printing into one folder at once keep both their sheets.
#pragma once

#include <filesystem>
#include <string>

namespace front {

class PageFiles {
 public:
  explicit PageFiles(const std::filesystem::path& stream);

  // The file of the next sheet, created empty; where the folder refuses it,
  // its name all the same, for the writer to say why.
  std::filesystem::path next();

 private:
  std::filesystem::path directory_;
  std::string stem_;
  int number_ = 1;
};

}  // namespace front
