// Which build of the disk's programs a test run uses: the native one (ELF
// files, run as sandboxed child processes with KEL_EM_NATIVE_PROGRAMS=on) or
// the DOS one (.COM and MZ files, run on the machine's processor). ctest runs
// the programs' tests once each way, naming the build in KEL_TEST_PROGRAMS
// ("native", the default, or "dos").
#pragma once

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace test_programs {

inline bool dos_build() {
  const char* build = std::getenv("KEL_TEST_PROGRAMS");
  return build != nullptr && std::strcmp(build, "dos") == 0;
}

// The DOS build of a native program, where it has one: the file of the same
// name in the DOS programs' directory (kel.BAB, the modules' .ZUK files), or
// its name in capitals with .EXE (mo5type: MO5TYPE.EXE).
inline std::filesystem::path dos_build_of(const std::filesystem::path& native) {
  const std::filesystem::path dir(DOS_PROGRAM_DIR);
  if (std::filesystem::exists(dir / native.filename())) return dir / native.filename();
  std::string name = native.filename().string();
  for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
  return dir / (name + ".EXE");
}

// The program file a test of this run copies to its drive.
inline std::filesystem::path program(const std::filesystem::path& native) {
  if (!dos_build()) return native;
  const std::filesystem::path dos = dos_build_of(native);
  return std::filesystem::exists(dos) ? dos : native;
}

// The setting that lets the native build's programs run.
inline const char* native_programs_setting() {
  return "KEL_EM_NATIVE_PROGRAMS=on";
}

}  // namespace test_programs
