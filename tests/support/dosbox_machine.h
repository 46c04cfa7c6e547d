// The PCs that DOSBox emulates for the DOS build's tests, each with the
// adapter of the simulated PC that the native build is compared on.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

namespace test_support {

struct DosBoxMachine {
  const char* dosbox;  // DOSBox's machine
  const char* native;  // KEL_EM_ADAPTER
};

inline constexpr DosBoxMachine kDosBoxMachines[] = {
    {"vgaonly", "vga"}, {"ega", "ega"}, {"cga", "cga"}, {"hercules", "hercules"}};

// The machine of the native adapter `native`; another name is a mistake of
// the test, which stops there.
inline const DosBoxMachine& dosbox_machine(const char* native) {
  for (const DosBoxMachine& m : kDosBoxMachines) {
    if (std::strcmp(m.native, native) == 0) return m;
  }
  std::fprintf(stderr, "no DOSBox machine for the adapter %s\n", native);
  std::abort();
}

// A test of each machine is named after the native adapter.
inline std::string dosbox_machine_name(const ::testing::TestParamInfo<DosBoxMachine>& info) {
  return info.param.native;
}

inline void PrintTo(const DosBoxMachine& m, std::ostream* os) {
  *os << m.dosbox;
}

}  // namespace test_support
