// What the tests of the disk's activity modules share: a drive with the
// catalogue and every module of the build under its entries' file name,
// run through kel_em with a script, and the pixels of its screenshots.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kel_em_run.h"
#include "tests/support/modules.h"
#include "tests/support/program_build.h"
#include "tests/support/screen_rig.h"

namespace client_test {

class Disk : public KelEmDrive {
 public:
  // `prefix` names the test's temporary directory.
  explicit Disk(const std::string& prefix = "modules_test")
      : KelEmDrive(prefix, KEL_CATALOGUE_PATH) {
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

// The RGB of MO5 colour c set on a background of colour 0, as the host
// maps it for the adapter.
inline uint32_t ink(host_test::Screen s, int c) {
  static constexpr uint8_t kCgaMap[4] = {0, 2, 1, 3};
  if (s == host_test::Screen::kHercules) return c != 0 ? host_test::kHerculesLit : 0;
  if (s == host_test::Screen::kCga) return host_test::adapter_rgb(s, kCgaMap[c % 4]);
  return host_test::adapter_rgb(s, uint8_t(c));
}

inline uint32_t pixel(const pc::Picture& p, host_test::Screen s, int x, int y) {
  return host_test::mo5_pixel(p, s, x, y);
}

// How many pixels of the cells show `rgb`.
inline int count_in_cells(const pc::Picture& p, host_test::Screen s, int column, int row, int width,
                          int height, uint32_t rgb) {
  int n = 0;
  for (int y = row * 8; y < (row + height) * 8; ++y) {
    for (int x = column * 8; x < (column + width) * 8; ++x) n += pixel(p, s, x, y) == rgb;
  }
  return n;
}

}  // namespace client_test
