// The disk as a user has it, for the tests of whole runs of the modules:
// kel_em's drive directory with the catalogue and every module of the build
// under the file name of its entries.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kel_em_run.h"
#include "tests/support/modules.h"
#include "tests/support/screen_rig.h"

namespace client_test {

class ModuleDisk : public KelEmDrive {
 public:
  explicit ModuleDisk(const std::string& prefix) : KelEmDrive(prefix, KEL_CATALOGUE_PATH) {
    for (const test_support::Module& m : test_support::kModules) {
      fs::copy_file(test_programs::program(m.native_path), dir() / m.file);
    }
  }
  // A run that stops waiting for input, as a module that never reads its
  // keys again, ends with status 6 instead of hanging the test.
  int run(const host_test::AdapterSetup& setup, const std::string& script,
          std::vector<std::string> environment = {}) const {
    environment.push_back("KEL_EM_TIMEOUT=20");
    return KelEmDrive::run(setup, script, environment);
  }
  pc::Picture shot(const std::string& name) const {
    pc::Picture p;
    EXPECT_TRUE(read_png(dir() / name, p)) << name;
    return p;
  }
};

}  // namespace client_test
