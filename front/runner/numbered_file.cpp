/*
 * Forms the names of a numbered series and reserves the first free one by creating its file. The
 * file is closed at once and stays behind empty, so the caller opens it again by its path to
 * write.
 */
#include "front/runner/numbered_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "front/i18n/tr.h"

namespace front {

std::string numbered(const NumberedName& name, int n) {
  std::string digits = std::to_string(n);
  // With 4 digits, 7 becomes 0007, while 12345 keeps all its digits.
  if (int(digits.size()) < name.digits) digits.insert(0, size_t(name.digits) - digits.size(), '0');
  return name.prefix + digits + name.suffix;
}

std::optional<ClaimedFile> claim_numbered_file(const std::filesystem::path& directory,
                                               const NumberedName& name, int first, int last,
                                               std::string* error) {
  for (int n = first; n <= last; ++n) {
    const std::filesystem::path path = directory / numbered(name, n);
    // O_EXCL makes the test and the creation one step, so no other process can take the name in
    // between.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      return ClaimedFile{path, n};
    }
    // Only a taken name is worth trying the next number for; another error, such as a missing
    // folder, ends the search.
    if (errno != EEXIST) {
      // TRANSLATORS: a file, then the system's reason it cannot be made.
      *error = tr("%s: %s", path, std::strerror(errno));
      return std::nullopt;
    }
  }
  *error = tr("%s exists", directory / numbered(name, last));
  return std::nullopt;
}

}  // namespace front
