// The software name: the name part of the host's built-in file name, which
// names the client file (name.BAB) and the command in the usage text.
#pragma once

namespace host {

// The built-in file name the software name is taken from.
constexpr const char kBuiltInFileName[] = "kel.inc";
constexpr int kSoftwareNameSize = 9;  // 8 characters and a terminating zero

// Splits `path` into drive, directory, name and extension and copies the name
// part, at most 8 characters, into `name`.
void software_name(const char* path, char (&name)[kSoftwareNameSize]);

}  // namespace host
