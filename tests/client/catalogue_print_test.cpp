// A printed catalogue: Print Screen while the menu waits for a key, and the
// sheet the machine's printer leaves, dot by dot against the forme plane: the
// screen turned a quarter turn clockwise, each pixel a dot (2 x 2 dots with
// the right Shift key), nothing else on the sheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_rig.h"
#include "tests/support/case_name.h"
#include "tests/support/printout.h"

namespace client_test {
namespace {

using test_support::PrintTo;

using host_test::SheetFile;
using host_test::SheetPoint;

struct PrintKey {
  const char* name;
  const char* key;
  bool double_size;
  // What the script has between the key and the Escape that follows: a
  // sync, or nothing, as a person would press the next key while the print
  // runs (it once printed in single size: the Escape's release of Shift came
  // in as the print asked for the shift state).
  const char* between = "sync\n";
};

void PrintTo(const PrintKey& k, std::ostream* os) {
  *os << k.name;
}

class CataloguePrint : public ClientRig, public ::testing::WithParamInterface<PrintKey> {};

TEST_P(CataloguePrint, IsTheScreenTurnedAQuarterTurnClockwise) {
  const PrintKey& k = GetParam();
  script(std::string("sync\nkey ") + k.key + "\n" + k.between + "key Esc\n");
  std::vector<uint8_t> forme;
  on_key_wait_ = [&](int wait) {
    if (wait != 0) return;
    const host::Planes& planes = host_planes();
    forme.assign(planes.forme, planes.forme + host::kPlaneSize);
  };
  EXPECT_EQ(run_catalogue(host_test::kEga), 0) << err_;
  ASSERT_EQ(forme.size(), host::kPlaneSize);
  SheetFile sheet;
  ASSERT_TRUE(host_test::read_sheet(dir_ / "kel_em-lpt1-0001-001.png", sheet));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "kel_em-lpt1-0001-002.png")) << "one sheet";

  int set = 0;
  int wrong = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const bool pixel = (forme[size_t(y * 40 + x / 8)] & (0x80 >> (x % 8))) != 0;
      set += pixel ? 1 : 0;
      const std::vector<SheetPoint> dots =
          k.double_size ? host_test::dots_of_pixel_doubled(x, y)
                        : std::vector<SheetPoint>{host_test::dot_of_pixel(x, y)};
      for (const SheetPoint& d : dots) {
        if (sheet.ink(d.x, d.y) != pixel && ++wrong <= 10) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << pixel << ", its dot at ("
                        << d.x << ", " << d.y << ") is not";
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(set, 2000) << "the catalogue's titles and icons";
  // No ink outside the print: 200 (400) columns of 6 pixels from the left
  // margin, 40 (80) bands of 40 pixels from the top of form.
  const int right = 90 + (k.double_size ? 400 : 200) * 6;
  const int bottom = 90 + (k.double_size ? 80 : 40) * 40;
  int outside = 0;
  for (int y = 0; y < sheet.height; ++y) {
    for (int x = 0; x < sheet.width; ++x) {
      if ((x < 90 || x >= right || y < 90 || y >= bottom) && sheet.ink(x, y)) ++outside;
    }
  }
  EXPECT_EQ(outside, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CataloguePrint,
    ::testing::Values(PrintKey{"single", "PrtSc", false}, PrintKey{"double", "RShift+PrtSc", true},
                      PrintKey{"double_then_a_key_at_once", "RShift+PrtSc", true, ""}),
    test_support::CaseName());

}  // namespace
}  // namespace client_test
