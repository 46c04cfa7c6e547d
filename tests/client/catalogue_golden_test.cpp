// The drawn catalogue on each adapter, pixel for pixel against the golden
// pictures under tests/client/golden.
#include <gtest/gtest.h>

#include "client_rig.h"
#include "golden_picture.h"
#include "tests/support/case_name.h"

namespace client_test {
namespace {

using host_test::AdapterSetup;

class CatalogueGolden : public ClientRig, public ::testing::WithParamInterface<AdapterSetup> {};

TEST_P(CatalogueGolden, FirstPictureMatches) {
  pc::Picture first;
  on_key_wait_ = [&](int n) {
    if (n == 0) first = picture();
  };
  script("sync\nkey Esc\n");
  ASSERT_EQ(run_catalogue(GetParam()), 0) << err_;
  EXPECT_TRUE(matches_golden(first, std::string("catalogue_") + GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Adapters, CatalogueGolden,
                         ::testing::Values(host_test::kVga, host_test::kEga, host_test::kCga,
                                           host_test::kHercules),
                         test_support::CaseName());

}  // namespace
}  // namespace client_test
