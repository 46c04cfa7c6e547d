/*
 * Runs wildcard directory searches for DOS programs over host directories. first() packs the
 * pattern, gives the directory an index in directories_ and calls scan(), which lists the
 * directory and takes the first match at or after a position. Pattern, attributes, directory index
 * and next position are written into the guest's DTA, so next() needs only that block and no open
 * host handle. The listing is rebuilt on every call, and searches can interleave if each keeps its
 * own DTA.
 */
#include "pc/dos/directory_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <system_error>

#include "pc/dos/dos_error.h"
#include "pc/dos/dos_names.h"
#include "pc/dos/drive.h"
#include "pc/dos/guest_memory.h"

namespace fs = std::filesystem;

namespace pc::dos {

namespace {

constexpr uint16_t kNameLength = 8;
constexpr uint16_t kExtensionLength = 3;

// The search state in the DTA.
constexpr uint16_t kStateDrive = 0x00;
constexpr uint16_t kStatePattern = 0x01;
constexpr uint16_t kStateAttributes = 0x0C;
constexpr uint16_t kStateNext = 0x0D;
constexpr uint16_t kStateId = 0x0F;
constexpr uint16_t kStateBytes = 21;
// The entry found.
constexpr uint16_t kFoundAttributes = 0x15;
constexpr uint16_t kFoundTime = 0x16;
constexpr uint16_t kFoundDate = 0x18;
constexpr uint16_t kFoundSize = 0x1A;
constexpr uint16_t kFoundName = 0x1E;
// Room for 8 characters, a dot, 3 of extension and a terminating zero.
constexpr uint16_t kFoundNameBytes = 13;

// Plain ASCII only, whatever the host locale; bytes above 7Fh pass unchanged.
char upper(char c) {
  return (c >= 'a' && c <= 'z') ? char(c - 0x20) : c;
}

// DOS's packed time and date of a host file's modification time.
void dos_time_and_date(const fs::path& host, uint16_t& time, uint16_t& date, uint32_t& size) {
  struct stat st {};
  time = 0;
  // These defaults stand when stat fails or the file is dated before 1980, so the entry is still
  // reported.
  date = (1 << 5) | 1;  // 1-1-1980, the first day DOS knows
  size = 0;
  if (::stat(host.c_str(), &st) != 0) return;
  size = S_ISREG(st.st_mode) ? uint32_t(st.st_size) : 0;
  std::tm tm{};
  const std::time_t t = st.st_mtime;
  if (localtime_r(&t, &tm) == nullptr || tm.tm_year < 80) return;
  // Seconds are stored in units of two: 13:45:30 gives 13<<11 | 45<<5 | 15 = 6DAFh.
  time = uint16_t((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
  // Years count from 1980 and tm_mon from 0: 5 March 2024 gives 44<<9 | 3<<5 | 5 = 5865h.
  date = uint16_t(((tm.tm_year - 80) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
}

}  // namespace

std::optional<PackedName> pattern_of(const std::string& component) {
  PackedName p;
  p.fill(' ');
  size_t i = 0;
  // Consumes characters up to the next dot or the end, even when the field is full, so the excess
  // is dropped: "LONGFILENAME.TXT" packs as "LONGFILETXT".
  auto field = [&](uint16_t start, uint16_t length) {
    uint16_t n = 0;
    while (i < component.size() && component[i] != '.') {
      const char c = upper(component[i++]);
      if (n >= length) continue;
      if (c == '*') {
        std::fill(p.begin() + start + n, p.begin() + start + length, '?');
        n = length;
        continue;
      }
      p[size_t(start + n++)] = c;
    }
  };
  for (char c : component) {
    if (uint8_t(c) < 0x20 || std::string("\"+,/:;<=>[\\]|").find(c) != std::string::npos) {
      return std::nullopt;
    }
  }
  field(0, kNameLength);
  if (i < component.size()) {
    ++i;
    field(kNameLength, kExtensionLength);
  }
  if (i < component.size()) return std::nullopt;  // a second dot
  return p;
}

std::optional<PackedName> packed_name_of(const std::string& host_name) {
  // These two must bypass the split at the first dot below, which would find an empty base and
  // reject them.
  if (host_name == "." || host_name == "..") {
    PackedName p;
    p.fill(' ');
    std::copy(host_name.begin(), host_name.end(), p.begin());
    return p;
  }
  // A blank is the padding of a packed name, so a host name containing one is refused.
  if (!Drive::valid_component(host_name) || host_name.find(' ') != std::string::npos) {
    return std::nullopt;
  }
  const size_t dot = host_name.find('.');
  const std::string base = host_name.substr(0, dot);
  const std::string ext = dot == std::string::npos ? "" : host_name.substr(dot + 1);
  // Unlike a pattern, a name that is too long is refused rather than cut. The dot test is needed
  // for names such as "A.B.C", whose extension "B.C" passes the length test.
  if (base.empty() || base.size() > kNameLength || ext.size() > kExtensionLength ||
      ext.find('.') != std::string::npos || (dot != std::string::npos && ext.empty())) {
    return std::nullopt;
  }
  PackedName p;
  p.fill(' ');
  for (size_t i = 0; i < base.size() && i < kNameLength; ++i) p[i] = upper(base[i]);
  for (size_t i = 0; i < ext.size() && i < kExtensionLength; ++i)
    p[kNameLength + i] = upper(ext[i]);
  return p;
}

bool name_matches(const PackedName& pattern, const PackedName& name) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '?' && pattern[i] != name[i]) return false;
  }
  return true;
}

std::string unpacked(const PackedName& name) {
  std::string base(name.begin(), name.begin() + kNameLength);
  std::string ext(name.begin() + kNameLength, name.end());
  // For an all-blank field find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // field is erased.
  base.erase(base.find_last_not_of(' ') + 1);
  ext.erase(ext.find_last_not_of(' ') + 1);
  return ext.empty() ? base : base + "." + ext;
}

std::vector<DirectorySearch::Entry> DirectorySearch::entries_of(uint16_t id) const {
  std::vector<Entry> entries;
  if (id >= directories_.size()) return entries;
  const Directory& dir = directories_[id];
  std::error_code ec;
  std::vector<std::string> names;
  // An unreadable directory ends the loop through ec instead of throwing.
  for (fs::directory_iterator it(dir.host, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  // The host promises no order, while next() resumes by index, so listings of an unchanged
  // directory have to agree. The dot entries go in after sorting because names starting with '#'
  // or '-' would sort ahead of them.
  std::sort(names.begin(), names.end());
  // A subdirectory lists itself and its parent first, as on a DOS disk.
  if (!dir.is_root) names.insert(names.begin(), {".", ".."});
  for (const std::string& n : names) {
    const std::optional<std::string> as_dos = dos_name_of(n);
    if (!as_dos) continue;
    const std::optional<PackedName> packed = packed_name_of(*as_dos);
    if (!packed) continue;
    Entry e;
    e.name = *packed;
    // Built from the host's own spelling, not the upper-case DOS name, since the host may
    // distinguish case.
    e.host = dir.host / n;
    // Nothing about a link's target outside the drive, not even that it is.
    if (n != "." && n != ".." && !drive_.contains(e.host)) continue;
    if (n == "." || n == ".." || fs::is_directory(e.host, ec)) {
      e.attributes = kDirectory;
    } else {
      e.attributes = kArchive;
      if (::access(e.host.c_str(), W_OK) != 0) e.attributes |= kReadOnly;
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

// The DTA is written only on a match; a search that finds nothing leaves it untouched.
uint16_t DirectorySearch::scan(Memory& memory, sys::FarPtr dta, uint16_t id,
                               const PackedName& pattern, uint8_t attributes, uint16_t from,
                               uint8_t drive) {
  const std::vector<Entry> entries = entries_of(id);
  // A search for the volume label alone finds nothing: the drive has none.
  if (attributes == kVolumeLabel) return kErrorNoMoreFiles;
  for (size_t i = from; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    // Directories appear only when asked for, but asking for them does not hide ordinary files.
    if ((e.attributes & kDirectory) && !(attributes & kDirectory)) continue;
    if (!name_matches(pattern, e.name)) continue;

    const uint32_t base = dta.linear();
    memory.write8(base + kStateDrive, drive);
    for (size_t k = 0; k < pattern.size(); ++k) {
      memory.write8(base + kStatePattern + uint32_t(k), uint8_t(pattern[k]));
    }
    memory.write8(base + kStateAttributes, attributes);
    // Position after this match in the unfiltered listing, so next() starts there without
    // repeating the entry.
    memory.write16(base + kStateNext, uint16_t(i + 1));
    memory.write16(base + kStateId, id);
    for (uint16_t k = kStateId + 2; k < kStateBytes; ++k) memory.write8(base + k, 0);

    uint16_t time = 0;
    uint16_t date = 0;
    uint32_t size = 0;
    dos_time_and_date(e.host, time, date, size);
    memory.write8(base + kFoundAttributes, e.attributes);
    memory.write16(base + kFoundTime, time);
    memory.write16(base + kFoundDate, date);
    memory.write16(base + kFoundSize, uint16_t(size));
    memory.write16(base + kFoundSize + 2, uint16_t(size >> 16));
    const std::string name = unpacked(e.name);
    // Clearing all 13 bytes first supplies the terminating zero and removes what a longer earlier
    // name left behind.
    fill_bytes(memory, dta.plus(kFoundName), 0, kFoundNameBytes);
    write_bytes(memory, dta.plus(kFoundName), reinterpret_cast<const uint8_t*>(name.data()),
                uint32_t(name.size()));
    return kSuccess;
  }
  return kErrorNoMoreFiles;
}

uint16_t DirectorySearch::first(Memory& memory, sys::FarPtr dta, const fs::path& directory,
                                bool is_root, const std::string& pattern, uint8_t attributes,
                                uint8_t drive) {
  const std::optional<PackedName> p = pattern_of(pattern);
  if (!p) return kErrorPathNotFound;
  // A directory searched before keeps its index, so repeated searches do not grow the table.
  // Entries are never removed or reordered, because indexes held in guest DTAs must stay valid.
  auto it = std::find_if(directories_.begin(), directories_.end(),
                         [&](const Directory& d) { return d.host == directory; });
  if (it == directories_.end()) {
    directories_.push_back({directory, is_root});
    it = directories_.end() - 1;
  }
  return scan(memory, dta, uint16_t(it - directories_.begin()), *p, attributes, 0, drive);
}

uint16_t DirectorySearch::next(Memory& memory, sys::FarPtr dta) {
  const uint32_t base = dta.linear();
  PackedName pattern;
  for (size_t k = 0; k < pattern.size(); ++k) {
    pattern[k] = char(memory.read8(base + kStatePattern + uint32_t(k)));
  }
  const uint16_t id = memory.read16(base + kStateId);
  // The index comes from guest memory, which the program may have overwritten, so it is checked
  // before use. A position past the end needs no check: the loop in scan() then does not run.
  if (id >= directories_.size()) return kErrorNoMoreFiles;
  return scan(memory, dta, id, pattern, memory.read8(base + kStateAttributes),
              memory.read16(base + kStateNext), memory.read8(base + kStateDrive));
}

}  // namespace pc::dos
