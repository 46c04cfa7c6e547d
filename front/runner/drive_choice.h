// Which directory of the Linux machine is the DOS drive C: when the user
// names none, so that an installed kel_em started from anywhere finds its
// disk.
#pragma once

#include <filesystem>
#include <string>

namespace front {

// Whether `directory` holds the catalogue, kel.BAB, its name in any case as
// DOS matches it.
bool holds_catalogue(const std::filesystem::path& directory);

// The drive: `setting` (KEL_EM_DRIVE) when it is set; else the current
// directory when it holds the catalogue; else the disk installed beside
// kel_em when that holds it; else the current directory, where the launch
// error then says what was looked for and how to choose.
std::filesystem::path choose_drive(const std::string& setting, const std::filesystem::path& current,
                                   const std::filesystem::path& installed_disk);

// The disk an install puts beside the program at `program` (kel_em's own
// path): <prefix>/share/kel_em/disk for <prefix>/bin/kel_em, as the build's
// install directories place them.
std::filesystem::path installed_disk_of(const std::filesystem::path& program);

}  // namespace front
