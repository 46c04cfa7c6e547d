// The files of a printer's sheets: beside its stream, numbered from 001, and
// on from the last one a run before left there.
#include "front/runner/page_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "front/runner/numbered_file.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class PageFilesTest : public ::testing::Test {
 protected:
  // Only the name matters to the numbering; the content is a filler.
  void touch(const std::string& name) { std::ofstream(dir_ / name) << "x"; }

  test_support::TempDir dir_{"page_files_test"};
};

TEST_F(PageFilesTest, NumbersTheSheetsBesideTheStream) {
  front::PageFiles pages(dir_ / "lpt1.prn");
  EXPECT_EQ(pages.next(), dir_ / "lpt1-001.png");
  EXPECT_EQ(pages.next(), dir_ / "lpt1-002.png");
  // The sheet takes the stream's folder and its name without the extension. The test never makes
  // the folder class, yet a name in it is expected.
  front::PageFiles other(dir_ / "class" / "out.txt");
  EXPECT_EQ(other.next(), dir_ / "class" / "out-001.png");
}

TEST_F(PageFilesTest, GoesOnFromTheHighestNumberThere) {
  // Only 002 and 017 count. The others differ in one part each: a letter after the digits, another
  // stem, another extension, a prefix, or no number. The free 001 is not filled, since 018 follows
  // the highest number.
  for (const char* name : {"lpt1-002.png", "lpt1-017.png", "lpt1-1200x.png", "lpt2-040.png",
                           "lpt1-030.txt", "xlpt1-050.png", "lpt1.prn"}) {
    touch(name);
  }
  front::PageFiles pages(dir_ / "lpt1.prn");
  EXPECT_EQ(pages.next(), dir_ / "lpt1-018.png");
  touch("lpt1-999.png");
  front::PageFiles later(dir_ / "lpt1.prn");
  // Three digits are the least width and not a limit, so 999 is followed by 1000.
  EXPECT_EQ(later.next(), dir_ / "lpt1-1000.png");
}

// Two kel_em printing into one folder at once: each sheet's file is taken
// as it is named, so neither overwrites the other's.
TEST_F(PageFilesTest, TwoRunsAtOnceKeepBothSheets) {
  front::PageFiles first(dir_ / "lpt1.prn");
  // Both are made while the folder is empty, so second can only get 002 if next() looks at what is
  // there when it names a file; first then has to step over 002 in turn.
  front::PageFiles second(dir_ / "lpt1.prn");
  const fs::path a = first.next();
  const fs::path b = second.next();
  const fs::path c = first.next();
  EXPECT_EQ(a, dir_ / "lpt1-001.png");
  EXPECT_EQ(b, dir_ / "lpt1-002.png");
  EXPECT_EQ(c, dir_ / "lpt1-003.png");
  for (const fs::path& p : {a, b, c}) EXPECT_TRUE(fs::exists(p)) << p;
}

TEST_F(PageFilesTest, ANumberedFileIsTakenOnceAndTheEndOfTheSeriesIsSaid) {
  const front::NumberedName name{"kel_em-", 4, ".png"};
  EXPECT_EQ(front::numbered(name, 7), "kel_em-0007.png");
  EXPECT_EQ(front::numbered(name, 12345), "kel_em-12345.png");
  touch("kel_em-0001.png");
  std::string error;
  // Both ends of the range count: 1 is there already, so 2 and 3 are given and the next call
  // fails, naming the last file tried.
  const auto taken = front::claim_numbered_file(dir_.path(), name, 1, 3, &error);
  ASSERT_TRUE(taken) << error;
  EXPECT_EQ(taken->number, 2);
  EXPECT_EQ(front::claim_numbered_file(dir_.path(), name, 1, 3, &error)->number, 3);
  EXPECT_FALSE(front::claim_numbered_file(dir_.path(), name, 1, 3, &error));
  EXPECT_EQ(error, (dir_ / "kel_em-0003.png").string() + " exists");
  // A missing folder is an error here; it is not made.
  EXPECT_FALSE(front::claim_numbered_file(dir_ / "missing", name, 1, 3, &error));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

}  // namespace
