// What the tests of the disk's activity modules share: a drive with the
// catalogue and one module of the build, or every module, under its
// entries' file name, run through kel_em with a script; the notes of its
// sound log, the pixels of its screenshots and the catalogue's keys to a
// module's entry.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "kel_em_run.h"
#include "tests/support/catalogue_keys.h"
#include "tests/support/modules.h"
#include "tests/support/program_build.h"
#include "tests/support/screen_rig.h"
#include "tests/support/sound_log.h"

namespace client_test {

// The names every module test reads its runs by.
using host_test::AdapterSetup;
using host_test::Screen;
using test_support::heard;
using test_support::LoggedSound;
using test_support::notes_heard;

// How a module disk runs kel_em.
struct ModuleRuns {
  // A run that stops waiting for input, as a module that never reads its
  // keys again, ends with status 6 at this many seconds instead of hanging
  // the test.
  int timeout_seconds = 20;
  // Whether every run keeps the notes it plays in "sound.log".
  bool sound_log = false;
};

class ModuleDisk : public KelEmDrive {
 public:
  // The catalogue and every module of the build.
  explicit ModuleDisk(const std::string& prefix, ModuleRuns runs = {})
      : KelEmDrive(prefix, KEL_CATALOGUE_PATH), runs_(runs) {
    for (const test_support::Module& m : test_support::kModules) {
      fs::copy_file(test_programs::program(m.native_path), dir() / m.file);
    }
  }
  // The catalogue and the module of target `module` alone.
  ModuleDisk(const std::string& prefix, const char* module, ModuleRuns runs = {})
      : KelEmDrive(prefix, KEL_CATALOGUE_PATH), runs_(runs) {
    const test_support::Module& m = test_support::module_named(module);
    fs::copy_file(test_programs::program(m.native_path), dir() / m.file);
  }

  // The test's own settings come first: of a name set twice, the first is
  // the one read, so a test's shorter timeout stands over the disk's.
  int run(const AdapterSetup& setup, const std::string& script,
          std::vector<std::string> environment = {},
          const std::vector<std::string>& options = {}) const {
    environment.push_back("KEL_EM_TIMEOUT=" + std::to_string(runs_.timeout_seconds));
    if (runs_.sound_log) environment.push_back(sound_log_setting());
    return KelEmDrive::run(setup, script, environment, options);
  }
  // The setting that has one run keep its notes in "sound.log".
  std::string sound_log_setting() const {
    return "KEL_EM_SOUND_LOG=" + (dir() / "sound.log").string();
  }
  std::vector<LoggedSound> notes() const { return notes_heard(read("sound.log")); }
  std::vector<unsigned> notes_hz() const {
    std::vector<unsigned> hz;
    for (const LoggedSound& n : notes()) hz.push_back(n.hz);
    return hz;
  }

  // The notes of the sound log, in order, each of its pitch and its length
  // to half a millisecond. Their number off is a fatal failure: a test goes
  // on after it under ASSERT_NO_FATAL_FAILURE.
  void expect_notes(const std::vector<LoggedSound>& want) const {
    const std::vector<LoggedSound> got = notes();
    ASSERT_EQ(got.size(), want.size()) << read("sound.log");
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(got[i].hz, want[i].hz) << i;
      EXPECT_NEAR(got[i].ms, want[i].ms, 0.5) << i;
    }
  }
  // The same of (pitch, length) pairs.
  void expect_notes(const std::vector<std::pair<unsigned, double>>& want) const {
    std::vector<LoggedSound> notes;
    for (const auto& [hz, ms] : want) notes.push_back({ms, hz});
    expect_notes(notes);
  }

  pc::Picture shot(const std::string& name) const {
    pc::Picture p;
    EXPECT_TRUE(read_png(dir() / name, p)) << name;
    return p;
  }

 private:
  ModuleRuns runs_;
};

// The script's keys that move the catalogue from its first entry to entry
// `entry`, or to the first entry of module file `file`.
inline std::string catalogue_keys(int16_t entry) {
  std::string keys;
  for (const test_support::CatalogueKey& k : test_support::keys_to_entry(entry)) {
    keys += std::string("key ") + k.script_name + "\n";
  }
  return keys;
}
inline std::string catalogue_keys(const char* file) {
  return catalogue_keys(test_support::first_entry_of(file));
}

// The RGB of MO5 colour c set on a background of colour 0, as the host
// maps it for the adapter.
inline uint32_t ink(Screen s, int c) {
  static constexpr uint8_t kCgaMap[4] = {0, 2, 1, 3};
  if (s == Screen::kHercules) return c != 0 ? host_test::kHerculesLit : 0;
  if (s == Screen::kCga) return host_test::adapter_rgb(s, kCgaMap[c % 4]);
  return host_test::adapter_rgb(s, uint8_t(c));
}

inline uint32_t pixel(const pc::Picture& p, Screen s, int x, int y) {
  return host_test::mo5_pixel(p, s, x, y);
}

// How many pixels of the cells show `rgb`.
inline int count_in_cells(const pc::Picture& p, Screen s, int column, int row, int width,
                          int height, uint32_t rgb) {
  int n = 0;
  for (int y = row * 8; y < (row + height) * 8; ++y) {
    for (int x = column * 8; x < (column + width) * 8; ++x) n += pixel(p, s, x, y) == rgb;
  }
  return n;
}

}  // namespace client_test
