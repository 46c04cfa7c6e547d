/*
 * Maps the names a DOS program gives to paths inside one host directory. resolve() first has
 * locate() walk every component but the last, matching each against the host's entries with
 * find_entry() and checking it with contains(). It then takes the last component as a directory
 * reference, a device or an entry, in that order. Failures come back as a DOS error in the
 * returned struct. A name that matches nothing in an existing directory is no error: it yields the
 * path to create, with `exists` false.
 */
#include "pc/dos/drive.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <vector>

#include "pc/dos/dos_error.h"
#include "pc/dos/dos_names.h"

namespace fs = std::filesystem;

namespace pc::dos {

namespace {

// The kernel's own limit on symbolic links in one lookup.
constexpr int kMaxLinkHops = 40;

bool is_path_separator(char c) {
  return c == '\\' || c == '/';
}

bool equal_ignoring_case(const std::string& a, const std::string& b) {
  return a.size() == b.size() && ascii_upper(a) == ascii_upper(b);
}

// The list is never empty, and a trailing separator leaves an empty last part: "SUB\" gives "SUB"
// and "". locate() relies on this when it takes parts.back().
std::vector<std::string> split_components(const std::string& path) {
  std::vector<std::string> parts(1);
  for (char c : path) {
    if (is_path_separator(c)) {
      parts.emplace_back();
    } else {
      parts.back().push_back(c);
    }
  }
  return parts;
}

}  // namespace

// Only a to z change. Bytes above 7Fh, such as those of UTF-8 letters, pass through, so the length
// stays the same.
std::string ascii_upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = char(c - 0x20);
  }
  return text;
}

// The root is kept as given, so that the host paths handed to a launcher are
// the drive directory's path joined with the entry's name.
Drive::Drive(fs::path root, char letter) : root_(std::move(root)), letter_(letter) {
  std::error_code ec;
  real_root_ = fs::weakly_canonical(fs::absolute(root_, ec), ec);
}

bool Drive::contains(const fs::path& host) const {
  std::error_code ec;
  fs::path p = host;
  // Links at the end of the path are followed by hand, because weakly_canonical() keeps the name
  // of a link whose target is missing, and such a link would seem to lie inside the drive wherever
  // it points. Forty links are followed; a forty-first is refused.
  for (int hop = 0; fs::is_symlink(fs::symlink_status(p, ec)); ++hop) {
    if (hop == kMaxLinkHops) return false;
    const fs::path target = fs::read_symlink(p, ec);
    if (ec) return false;
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  const fs::path real = fs::weakly_canonical(p, ec);
  if (ec) return false;
  // Compared by path component, not by character: with the root /srv/c, /srv/c/a is inside and
  // /srv/cd is not. The root itself counts as inside.
  const auto [r, _] = std::mismatch(real_root_.begin(), real_root_.end(), real.begin(), real.end());
  return r == real_root_.end();
}

std::string Drive::find_entry(const fs::path& directory, const std::string& name) {
  std::error_code ec;
  std::string match;
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    const std::optional<std::string> as_dos = dos_name_of(entry);
    if (!as_dos) continue;
    // An exact match wins at once, even over a match in other case found earlier in the scan.
    if (*as_dos == name) return entry;
    // The lowest of several names that differ only in case, so that the
    // choice does not depend on the order of the host's directory.
    if (equal_ignoring_case(*as_dos, name) && (match.empty() || entry < match)) match = entry;
  }
  return match;
}

Device Drive::device_named(const std::string& component) {
  // Only the part before the first dot counts, so "nul.txt" is NUL too.
  const std::string base = ascii_upper(component.substr(0, component.find('.')));
  if (base == "NUL") return Device::kNul;
  if (base == "CON") return Device::kCon;
  if (base == "AUX") return Device::kAux;
  if (base == "PRN") return Device::kPrn;
  return Device::kNone;
}

bool Drive::valid_component(const std::string& component) {
  if (component.empty() || component == "." || component == "..") return false;
  return std::none_of(component.begin(), component.end(), [](char c) {
    const auto u = uint8_t(c);
    // The range test must come first: strchr() would find a zero byte at the end of the list.
    return u < 0x20 || std::strchr("\"*+,/:;<=>?[\\]|", u) != nullptr;
  });
}

Drive::Location Drive::locate(const std::string& dos_name) const {
  Location where;
  std::string rest = dos_name;
  if (rest.size() >= 2 && rest[1] == ':') {
    // The given letter is raised to upper case but letter_ is not, so the drive must be
    // constructed with a capital.
    if (ascii_upper(rest.substr(0, 1))[0] != letter_) return {kErrorInvalidDrive};
    rest.erase(0, 2);
  }
  if (rest.empty() || is_path_separator(rest[0])) return {kErrorPathNotFound};

  std::vector<std::string> parts = split_components(rest);
  // Runs in step with `dir`, one name for each directory entered below the root. When it is empty,
  // ".." would leave the drive.
  std::vector<std::string> dos_dirs;
  fs::path dir = root_;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (part == ".") continue;
    if (part == "..") {
      if (dos_dirs.empty()) return {kErrorPathNotFound};
      dos_dirs.pop_back();
      // Purely textual, so it undoes the last step: after a symbolic link it returns to the
      // directory that holds the link, not to the parent of the link's target.
      dir = dir.parent_path();
      continue;
    }
    const std::optional<std::string> cut = cut_to_8_3(part);
    if (!cut || !valid_component(*cut)) return {kErrorPathNotFound};
    const std::string entry = find_entry(dir, *cut);
    if (entry.empty()) return {kErrorPathNotFound};
    const fs::path next = dir / entry;
    std::error_code ec;
    // Checked at every step, since the next search already reads this directory.
    if (!fs::is_directory(next, ec) || !contains(next)) return {kErrorPathNotFound};
    dir = next;
    dos_dirs.push_back(ascii_upper(*cut));
  }
  where.directory = dir;
  where.dos_directory = std::string(1, letter_) + ":\\";
  for (const std::string& d : dos_dirs) where.dos_directory += d + "\\";
  where.last = parts.back();
  return where;
}

Drive::Resolved Drive::resolve(const std::string& dos_name) const {
  const Location where = locate(dos_name);
  if (where.error != 0) return {where.error};
  Resolved r;
  const std::string& last = where.last;
  if (last == "." || last == "..") {
    // A directory itself, not a file in it.
    const bool up = last == "..";
    // Three characters are the bare root, as in "C:\", which has no parent to give.
    if (up && where.dos_directory.size() == 3) return {kErrorPathNotFound};
    r.host = up ? where.directory.parent_path() : where.directory;
    r.exists = r.is_directory = true;
    r.dos_path = where.dos_directory;
    return r;
  }
  // Devices come before the directory search, so a host file called NUL.TXT is never reached. The
  // directory part has already been checked: a device name behind a missing directory fails in
  // locate().
  r.device = device_named(last);
  if (r.device != Device::kNone) {
    r.dos_path = ascii_upper(last.substr(0, last.find('.')));
    return r;
  }
  const std::optional<std::string> cut = cut_to_8_3(last);
  if (!cut || !valid_component(*cut)) return {kErrorPathNotFound};
  const std::string entry = find_entry(where.directory, *cut);
  r.host = where.directory / (entry.empty() ? host_name_of(*cut) : entry);
  std::error_code ec;
  r.exists = !entry.empty();
  // Only an existing entry can be a link that leads outside. A new name is a single component in a
  // directory that locate() has checked.
  if (r.exists && !contains(r.host)) return {kErrorPathNotFound};
  r.is_directory = r.exists && fs::is_directory(r.host, ec);
  // What is neither a file nor a directory (a FIFO, a device, a socket)
  // would block or mean nothing to a DOS program.
  if (r.exists && !r.is_directory && !fs::is_regular_file(r.host, ec)) return {kErrorAccessDenied};
  r.dos_path = where.dos_directory + ascii_upper(*cut);
  return r;
}

}  // namespace pc::dos
