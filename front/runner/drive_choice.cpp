/*
 * Settles the DOS drive's directory by trying candidates in order and looking into a directory
 * only when no setting decides. A directory qualifies by a regular file with the catalogue's name
 * directly in it; subfolders are not searched.
 */
#include "front/runner/drive_choice.h"

#include <cctype>
#include <system_error>

namespace front {

namespace {

bool is_catalogue_name(const std::string& name) {
  static const std::string kCatalogue = "kel.bab";
  if (name.size() != kCatalogue.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(name[i])) != kCatalogue[i]) return false;
  }
  return true;
}

}  // namespace

bool holds_catalogue(const std::filesystem::path& directory) {
  std::error_code ec;
  // The error_code forms keep a missing or unreadable directory from throwing: the loop ends and
  // the answer is false.
  for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end;
       it.increment(ec)) {
    // An entry that cannot be looked at is not the catalogue, and the
    // search goes on.
    std::error_code entry;
    if (is_catalogue_name(it->path().filename().string()) && it->is_regular_file(entry)) {
      return true;
    }
  }
  return false;
}

std::filesystem::path choose_drive(const std::string& setting, const std::filesystem::path& current,
                                   const std::filesystem::path& installed_disk) {
  // A setting is taken unchecked, even if its directory lacks the catalogue.
  if (!setting.empty()) return setting;
  if (holds_catalogue(current) || installed_disk.empty()) return current;
  return holds_catalogue(installed_disk) ? installed_disk : current;
}

std::filesystem::path installed_disk_of(const std::filesystem::path& program) {
  if (program.empty()) return {};
  // For /usr/bin/kel_em the build's relative path is appended to /usr/bin.
  return program.parent_path() / KEL_EM_DISK_FROM_BIN;
}

}  // namespace front
