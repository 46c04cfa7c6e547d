// The whole disk: every entry of the catalogue leads to an activity, on the
// disk the build makes and through the catalogue's own hand-over.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "client/catalogue/activity_table.h"
#include "kel_em_run.h"
#include "tests/support/catalogue_keys.h"
#include "tests/support/modules.h"
#include "tests/support/program_build.h"

namespace client_test {
namespace {

// The disk the build makes (build/disk, the DOS builds under the names of
// their entries) holds the file of every entry.
TEST(ModuleDisk, TheBuiltDiskHoldsEveryEntrysModule) {
  if (!KEL_DISK_BUILT) GTEST_SKIP() << "a build without the DOS programs makes no disk";
  for (int16_t i = 0; i < client::kActivityCount; ++i) {
    const char* file = client::kActivities[i].module_file;
    EXPECT_TRUE(fs::is_regular_file(fs::path(KEL_DISK_DIR) / file))
        << "entry " << i << ": " << file;
  }
}

// Each entry, chosen in the catalogue, starts its module, which Escape ends
// (status 0); never "Erreur 53" (the file not found: kel_em's status 4 and
// its message on standard error).
TEST(ModuleDisk, EveryEntryLeadsToAnActivity) {
  for (int16_t i = 0; i < client::kActivityCount; ++i) {
    SCOPED_TRACE(client::kActivities[i].module_file);
    KelEmDrive disk("whole_disk_test", KEL_CATALOGUE_PATH);
    for (const test_support::Module& m : test_support::kModules) {
      fs::copy_file(test_programs::program(m.native_path), disk.dir() / m.file);
    }
    std::string script;
    for (const test_support::CatalogueKey& k : test_support::keys_to_entry(i)) {
      script += std::string("key ") + k.script_name + "\n";
    }
    script += "key Enter\nsync\nkey Esc\n";
    const int status = disk.run(host_test::kVga, script, {"KEL_EM_TIMEOUT=20"});
    const std::string errors = disk.read("stderr");
    EXPECT_EQ(errors.find("was not found"), std::string::npos) << errors;
    EXPECT_EQ(status, 0) << errors;
  }
}

}  // namespace
}  // namespace client_test
