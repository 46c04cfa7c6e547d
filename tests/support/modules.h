// The activity modules of the build, as kel_add_module recorded them
// (client/module_kit/kel_module.cmake): a test that runs every module reads
// this list, so that a new module's folder is all there is to add.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace test_support {

struct Module {
  const char* name;         // its target, for test names
  const char* file;         // its file on the disk, the module_file of its entries
  const char* native_path;  // the native build's program
};

inline constexpr Module kModules[] = {
#include "kel_modules.inc"
};

// The module of target `name`; a module the build does not have is a
// mistake of the test, which stops there.
inline const Module& module_named(const char* name) {
  for (const Module& m : kModules) {
    if (std::strcmp(m.name, name) == 0) return m;
  }
  std::fprintf(stderr, "the build has no module %s\n", name);
  std::abort();
}

}  // namespace test_support
