// The current drive: a directory of the host mapped as C:. DOS names are
// cut to 8.3 and matched against the host's names without regard to case,
// code page 437 letters as their UTF-8 on the host (dos_names.h);
// backslashes (or slashes) reach subdirectories. A name never leads out of
// the directory: ".." above it, an absolute path, another drive, or a
// symbolic link whose target lies outside are refused, never followed. An
// entry that is neither a file nor a directory is refused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace pc::dos {

// The character devices every directory holds, with or without an extension.
enum class Device : uint8_t { kNone, kNul, kCon, kAux, kPrn };

class Drive {
 public:
  Drive(std::filesystem::path root, char letter);

  char letter() const { return letter_; }
  // DOS numbers drives from 1 for A:.
  uint8_t number() const { return uint8_t(letter_ - 'A' + 1); }
  const std::filesystem::path& root() const { return root_; }

  // A name split into the host directory that holds its last component.
  struct Location {
    uint16_t error = 0;
    std::filesystem::path directory{};
    std::string dos_directory{};  // "C:\SUB\", upper case
    std::string last{};           // the last component as given
  };
  Location locate(const std::string& dos_name) const;

  struct Resolved {
    uint16_t error = 0;
    Device device = Device::kNone;
    std::filesystem::path host{};  // the existing entry, or the one to create
    bool exists = false;
    bool is_directory = false;
    std::string dos_path{};  // "C:\SUB\NAME.EXT", upper case
  };
  Resolved resolve(const std::string& dos_name) const;

  // Whether a host path, symbolic links followed, stays inside the drive.
  bool contains(const std::filesystem::path& host) const;

  // The entry of `directory` whose name, as DOS spells it, matches `name`
  // without regard to case (an exact match first); empty when there is none.
  static std::string find_entry(const std::filesystem::path& directory, const std::string& name);
  static Device device_named(const std::string& component);
  // A component DOS accepts as a file or directory name.
  static bool valid_component(const std::string& component);

 private:
  std::filesystem::path root_;
  std::filesystem::path real_root_;
  char letter_;
};

std::string ascii_upper(std::string text);

}  // namespace pc::dos
