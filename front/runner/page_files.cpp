/*
 * Numbers the sheets printed beside a stream. The constructor scans the stream's folder once for
 * the highest number in use; next() then claims a file from there on and moves past whatever
 * number it got.
 */
#include "front/runner/page_files.h"

#include <system_error>

#include "front/runner/numbered_file.h"

namespace front {

namespace {

// The number of a file named stem-N.png, or 0.
int page_number(const std::string& name, const std::string& stem) {
  const std::string prefix = stem + "-";
  const std::string suffix = ".png";
  if (name.size() <= prefix.size() + suffix.size()) return 0;
  if (name.compare(0, prefix.size(), prefix) != 0) return 0;
  if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return 0;
  const std::string digits =
      name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  // Nine digits at most keep n, and the n + 1 taken from it, within a 32-bit int.
  if (digits.size() > 9) return 0;
  int n = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

PageFiles::PageFiles(const std::filesystem::path& stream)
    : directory_(stream.parent_path()), stem_(stream.stem().string()) {
  std::error_code ec;
  const std::filesystem::path dir = directory_.empty() ? "." : directory_;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const int n = page_number(entry.path().filename().string(), stem_);
    // F-001.png and F-007.png make the next number 8; other names give 0 and change nothing.
    if (n >= number_) number_ = n + 1;
  }
}

std::filesystem::path PageFiles::next() {
  const NumberedName name{stem_ + "-", 3, ".png"};
  std::string error;
  const std::optional<ClaimedFile> claimed =
      claim_numbered_file(directory_.empty() ? "." : directory_, name, number_, 999999999, &error);
  // The number advances here too, so the next sheet does not get the same name.
  if (!claimed) return directory_ / numbered(name, number_++);
  number_ = claimed->number + 1;
  return directory_.empty() ? claimed->path.filename() : claimed->path;
}

}  // namespace front
