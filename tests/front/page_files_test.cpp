// The files of a printer's sheets: beside its stream, numbered from 001, and
// on from the last one a run before left there.
#include "front/runner/page_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class PageFilesTest : public ::testing::Test {
 protected:
  void touch(const std::string& name) { std::ofstream(dir_ / name) << "x"; }

  test_support::TempDir dir_{"page_files_test"};
};

TEST_F(PageFilesTest, NumbersTheSheetsBesideTheStream) {
  front::PageFiles pages(dir_ / "lpt1.prn");
  EXPECT_EQ(pages.next(), dir_ / "lpt1-001.png");
  EXPECT_EQ(pages.next(), dir_ / "lpt1-002.png");
  front::PageFiles other(dir_ / "class" / "out.txt");
  EXPECT_EQ(other.next(), dir_ / "class" / "out-001.png");
}

TEST_F(PageFilesTest, GoesOnFromTheHighestNumberThere) {
  for (const char* name : {"lpt1-002.png", "lpt1-017.png", "lpt1-1200x.png", "lpt2-040.png",
                           "lpt1-030.txt", "xlpt1-050.png", "lpt1.prn"}) {
    touch(name);
  }
  front::PageFiles pages(dir_ / "lpt1.prn");
  EXPECT_EQ(pages.next(), dir_ / "lpt1-018.png");
  touch("lpt1-999.png");
  front::PageFiles later(dir_ / "lpt1.prn");
  EXPECT_EQ(later.next(), dir_ / "lpt1-1000.png");
}

}  // namespace
