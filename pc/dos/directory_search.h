// Functions 4Eh and 4Fh: finding the files of a directory whose names match
// a pattern with wildcards. The search goes on from the state DOS leaves in
// the first 21 bytes of the disk transfer area; the entry found follows it
// (attribute at 15h, time 16h, date 18h, size 1Ah, name 1Eh).
//
// Only host names that are valid 8.3 DOS names are seen, in upper case.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pc/core/memory.h"
#include "sys/regs.h"

namespace pc::dos {

class Drive;

// A name as a directory entry holds it: 8 characters, then 3 of extension,
// blank padded.
using PackedName = std::array<char, 11>;

// The pattern of a name with wildcards ("*.TXT"): '*' fills its field with '?'.
std::optional<PackedName> pattern_of(const std::string& component);
// The 8.3 form of a host name, in upper case; none when the host name cannot
// be a DOS name.
std::optional<PackedName> packed_name_of(const std::string& host_name);
bool name_matches(const PackedName& pattern, const PackedName& name);
// "NAME.EXT", as function 4Eh writes it.
std::string unpacked(const PackedName& name);

class DirectorySearch {
 public:
  // Searches the directories of `drive`, whose links outside it are not
  // listed.
  explicit DirectorySearch(const Drive& drive) : drive_(drive) {}

  // Attribute bits of a directory entry and of the search.
  static constexpr uint8_t kReadOnly = 0x01;
  static constexpr uint8_t kHidden = 0x02;
  static constexpr uint8_t kSystem = 0x04;
  static constexpr uint8_t kVolumeLabel = 0x08;
  static constexpr uint8_t kDirectory = 0x10;
  static constexpr uint8_t kArchive = 0x20;

  // Each returns 0 with the entry in the DTA, or the DOS error.
  uint16_t first(Memory& memory, sys::FarPtr dta, const std::filesystem::path& directory,
                 bool is_root, const std::string& pattern, uint8_t attributes, uint8_t drive);
  uint16_t next(Memory& memory, sys::FarPtr dta);

 private:
  struct Entry {
    PackedName name;
    uint8_t attributes = 0;
    std::filesystem::path host;
  };
  std::vector<Entry> entries_of(uint16_t id) const;
  uint16_t scan(Memory& memory, sys::FarPtr dta, uint16_t id, const PackedName& pattern,
                uint8_t attributes, uint16_t from, uint8_t drive);

  struct Directory {
    std::filesystem::path host;
    bool is_root = false;
  };
  const Drive& drive_;
  std::vector<Directory> directories_;  // indexed by the id kept in the DTA
};

}  // namespace pc::dos
