// The current drive: DOS names matched against a host directory without
// regard to case, reaching subdirectories, and never leaving the directory.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "dos_fixture.h"
#include "pc/dos/dos_error.h"
#include "pc/dos/drive.h"

namespace {

namespace fs = std::filesystem;
using pc::dos::Device;
using pc::dos::Drive;

// Builds a fresh drive directory for each test: mixed-case entries, two links that stay inside it
// and three that lead to a second temporary directory. The tests here call `drive.resolve`
// directly, with no machine or INT 21h between.
class DrivePaths : public ::testing::Test {
 protected:
  // The drive is made before any entry exists, so `resolve` has to look at the host directory when
  // it is asked and cannot rely on a listing taken at construction.
  DrivePaths() : drive(root.path(), 'C') {
    test_support::write_file(root.path() / "Kel.BAB", "catalogue");
    fs::create_directory(root.path() / "Sub");
    test_support::write_file(root.path() / "Sub" / "Inner.txt", "inner");
    test_support::write_file(outside.path() / "secret.txt", "secret");
    fs::create_directory_symlink(outside.path(), root.path() / "escape");
    fs::create_symlink(outside.path() / "secret.txt", root.path() / "outfile");
    // The target is never created. A check that follows links finds nothing there, yet the name
    // must not pass for a free one: creating a file through it would put the file in `outside`.
    fs::create_symlink(outside.path() / "nothing.txt", root.path() / "dangling");
    // A relative target is taken from the link's own directory, so this link leads to `root`/Sub
    // and stays within the drive.
    fs::create_directory_symlink("Sub", root.path() / "inlink");
    fs::create_symlink("Kel.BAB", root.path() / "samefile");
  }

  // Members are constructed in the order declared, so `root` has to stand before `drive`, whose
  // construction reads its path.
  test_support::TempDir root;
  test_support::TempDir outside;
  Drive drive;
};

// One DOS name and what `resolve` must give for it. With a nonzero `error` the last three fields
// are fillers that the test does not compare.
struct PathCase {
  const char* name;
  uint16_t error;
  const char* host;  // relative to the drive's directory; "" for none
  // False together with error 0 means a name that is free to be created in a directory that
  // exists.
  bool exists;
  const char* dos_path;
};

// GoogleTest finds this by the argument's type; without it a failing case would be shown as the
// raw bytes of the struct.
void PrintTo(const PathCase& c, std::ostream* os) {
  *os << '"' << c.name << '"';
}

// `WithParamInterface` adds only the parameter. `TestWithParam` would bring in a second `Test`
// base beside the one from `DrivePaths`.
class DriveResolve : public DrivePaths, public ::testing::WithParamInterface<PathCase> {};

TEST_P(DriveResolve, FindsTheHostEntryOrRefuses) {
  const PathCase& c = GetParam();
  const Drive::Resolved r = drive.resolve(c.name);
  ASSERT_EQ(r.error, c.error) << c.name;
  if (c.error != 0) return;
  EXPECT_EQ(r.device, Device::kNone);
  // Paths compare part by part without asking the host, so the spelling counts: "sub\..\kel.bab"
  // must come back as Kel.BAB, not Sub/../Kel.BAB, and a name through "inlink" keeps the link
  // instead of its target.
  EXPECT_EQ(r.host, root.path() / c.host) << c.name;
  EXPECT_EQ(r.exists, c.exists) << c.name;
  EXPECT_EQ(r.dos_path, c.dos_path) << c.name;
}

constexpr uint16_t kPath = pc::dos::kErrorPathNotFound;
constexpr uint16_t kDrive = pc::dos::kErrorInvalidDrive;

// In "sub\nEw" the directory takes the host's spelling, Sub, the new last part stays nEw, and only
// the DOS path is in capitals. In "sub\..\..\x" the first ".." returns to the top and the second
// would climb above it. "d:\kel.bab" gives the drive error, though its leading backslash alone
// would give the path error.
INSTANTIATE_TEST_SUITE_P(
    Names, DriveResolve,
    ::testing::Values(
        PathCase{"kel.bab", 0, "Kel.BAB", true, "C:\\KEL.BAB"},
        PathCase{"KEL.BAB", 0, "Kel.BAB", true, "C:\\KEL.BAB"},
        PathCase{"C:kel.bab", 0, "Kel.BAB", true, "C:\\KEL.BAB"},
        PathCase{"c:Kel.Bab", 0, "Kel.BAB", true, "C:\\KEL.BAB"},
        PathCase{"sub\\inner.TXT", 0, "Sub/Inner.txt", true, "C:\\SUB\\INNER.TXT"},
        PathCase{"SUB/INNER.txt", 0, "Sub/Inner.txt", true, "C:\\SUB\\INNER.TXT"},
        PathCase{"sub\\..\\kel.bab", 0, "Kel.BAB", true, "C:\\KEL.BAB"},
        PathCase{".\\kel.bab", 0, "Kel.BAB", true, "C:\\KEL.BAB"},
        PathCase{"inlink\\inner.txt", 0, "inlink/Inner.txt", true, "C:\\INLINK\\INNER.TXT"},
        PathCase{"samefile", 0, "samefile", true, "C:\\SAMEFILE"},
        // A new file keeps the name as given.
        PathCase{"New.Txt", 0, "New.Txt", false, "C:\\NEW.TXT"},
        PathCase{"sub\\nEw", 0, "Sub/nEw", false, "C:\\SUB\\NEW"},
        // Ways out of the directory, all refused.
        PathCase{"..", kPath, "", false, ""}, PathCase{"..\\x", kPath, "", false, ""},
        PathCase{"sub\\..\\..\\x", kPath, "", false, ""}, PathCase{"\\x", kPath, "", false, ""},
        PathCase{"/x", kPath, "", false, ""}, PathCase{"C:\\x", kPath, "", false, ""},
        PathCase{"D:x", kDrive, "", false, ""}, PathCase{"d:\\kel.bab", kDrive, "", false, ""},
        PathCase{"escape\\secret.txt", kPath, "", false, ""},
        PathCase{"outfile", kPath, "", false, ""}, PathCase{"dangling", kPath, "", false, ""},
        // Names DOS does not accept.
        PathCase{"", kPath, "", false, ""}, PathCase{"sub\\", kPath, "", false, ""},
        PathCase{"a*b", kPath, "", false, ""}, PathCase{"a?b", kPath, "", false, ""},
        PathCase{"missing\\x", kPath, "", false, ""},
        PathCase{"kel.bab\\x", kPath, "", false, ""}));

TEST_F(DrivePaths, DevicesExistInEveryDirectoryWithAnyExtension) {
  struct Case {
    const char* name;
    Device device;
  };
  for (const Case c :
       {Case{"nul", Device::kNul}, Case{"NUL.TXT", Device::kNul}, Case{"sub\\Nul", Device::kNul},
        Case{"con", Device::kCon}, Case{"CON.DAT", Device::kCon}, Case{"prn", Device::kPrn},
        Case{"aux.x", Device::kAux}, Case{"C:nul", Device::kNul}}) {
    const Drive::Resolved r = drive.resolve(c.name);
    EXPECT_EQ(r.error, 0) << c.name;
    EXPECT_EQ(r.device, c.device) << c.name;
  }
  // A device name does not excuse a missing directory before it.
  EXPECT_EQ(drive.resolve("nothere\\nul").error, kPath);
  EXPECT_EQ(drive.resolve("nulx").device, Device::kNone);
}

// Needs a host file system that tells case apart, since both spellings must exist as separate
// files. 'K' (4Bh) sorts below 'k' (6Bh), which is why KEL.BAB ends at Kel.BAB.
TEST_F(DrivePaths, NamesDifferingOnlyInCasePickTheExactOneFirst) {
  test_support::write_file(root.path() / "kel.bab", "lower");
  EXPECT_EQ(drive.resolve("kel.bab").host, root.path() / "kel.bab");
  EXPECT_EQ(drive.resolve("Kel.BAB").host, root.path() / "Kel.BAB");
  // Neither exact: the lowest name, whatever the host's directory order.
  EXPECT_EQ(drive.resolve("KEL.BAB").host, root.path() / "Kel.BAB");
}

// Through the handle functions.
using DosPathTest = dos_test::DosTest;

TEST_F(DosPathTest, OpenFindsAFileWhateverItsCase) {
  test_support::write_file(dir.path() / "Kel.BAB", "catalogue");
  const dos_test::Regs r = open("KEL.bab", 0);
  ASSERT_FALSE(r.carry());
  std::string data;
  // Asks for 100 bytes and gets 9; the fixture's `read` cuts the text to the count returned in AX.
  read(r.ax, 100, data);
  EXPECT_EQ(data, "catalogue");
}

TEST_F(DosPathTest, CreateOverAnExistingNameReusesTheHostFile) {
  test_support::write_file(dir.path() / "Kel.BAB", "old contents");
  const dos_test::Regs r = create("KEL.BAB");
  ASSERT_FALSE(r.carry());
  write(r.ax, "new");
  close(r.ax);
  // Had the old contents not been cut off, the file would now read "new contents".
  EXPECT_EQ(test_support::read_file(dir.path() / "Kel.BAB"), "new");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(DosPathTest, RefusedPathsGiveTheirErrors) {
  struct Case {
    const char* name;
    uint16_t error;
  };
  // The drive is empty here, so "sub\x" fails on its directory, while "none.txt" has a good
  // directory and fails on the file itself.
  for (const Case c : {Case{"..\\x", kPath}, Case{"\\x", kPath}, Case{"C:\\x", kPath},
                       Case{"D:x", kDrive}, Case{"sub\\x", kPath}, Case{"none.txt", 2}}) {
    const dos_test::Regs r = open(c.name);
    EXPECT_TRUE(r.carry()) << c.name;
    EXPECT_EQ(r.ax, c.error) << c.name;
  }
  EXPECT_EQ(create("..\\escape.txt").ax, kPath);
  // The error alone would not show that nothing was created, so the host directory above the drive
  // is checked too.
  EXPECT_FALSE(fs::exists(dir.path().parent_path() / "escape.txt"));
}

TEST_F(DosPathTest, DirectoriesAreNotFiles) {
  fs::create_directory(dir.path() / "Sub");
  dos_test::Regs r = open("sub");
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.ax, pc::dos::kErrorFileNotFound);
  // The two calls differ: opening a directory reports no such file, while creating over one is
  // denied because the name is taken.
  r = create("SUB");
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.ax, pc::dos::kErrorAccessDenied);
}

}  // namespace

namespace {

// Inside a test body a plain `close` would be the fixture's DOS call, not the POSIX one.
void close_socket(int fd) {
  ::close(fd);
}

// A FIFO, a socket or a device file in the drive is neither a file nor a
// directory to DOS: opening or creating it is refused at once, never
// waited for.
TEST_F(DosPathTest, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
  // Opening a FIFO can wait for its other end, so a mistake here may show as a hang and not as a
  // failed check.
  ASSERT_EQ(mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = (dir.path() / "socket").string();
  // Strictly less, to leave room for the terminating zero that the zeroed `address` already holds
  // after the copied path.
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::copy(path.begin(), path.end(), address.sun_path);
  ASSERT_EQ(bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  for (const char* name : {"pipe", "PIPE", "socket"}) {
    for (const bool creating : {false, true}) {
      const dos_test::Regs r = creating ? create(name) : open(name, 2);
      EXPECT_TRUE(r.carry()) << name;
      EXPECT_EQ(r.ax, pc::dos::kErrorAccessDenied) << name;
    }
  }
  close_socket(sock);
}

// DOS cuts each component of a name to 8.3; a second dot is refused.
TEST_F(DosPathTest, NamesAreCutToEightAndThree) {
  dos_test::Regs r = create("VeryLongName.TEXT");
  ASSERT_FALSE(r.carry());
  write(r.ax, "cut");
  close(r.ax);
  EXPECT_EQ(test_support::read_file(dir.path() / "VeryLong.TEX"), "cut");
  // Cuts to VERYLONG.TEX, which matches the host's VeryLong.TEX without regard to case.
  r = open("VERYLONGNAMES.TEXTS", 0);
  ASSERT_FALSE(r.carry()) << "the same name once cut";
  close(r.ax);
  fs::create_directory(dir.path() / "SUBDIREC");
  r = create("subdirectory\\x.txt");
  ASSERT_FALSE(r.carry());
  close(r.ax);
  EXPECT_TRUE(fs::exists(dir.path() / "SUBDIREC" / "x.txt"));
  EXPECT_TRUE(create("a.b.c").carry());
}

// Code page 437 letters in a DOS name are their UTF-8 on the host, both
// ways: what a program creates, a person sees spelt right, and back.
TEST_F(DosPathTest, CodePage437NamesAreUtf8OnTheHost) {
  // A hex escape swallows every hex digit after it, so the character that follows must not be one:
  // 't' and '.' are fine, an 'e' would join the escape.
  dos_test::Regs r = create("\x82t\x82.txt");  // "été.txt"
  ASSERT_FALSE(r.carry());
  close(r.ax);
  EXPECT_TRUE(fs::exists(dir.path() / "\xC3\xA9t\xC3\xA9.txt"));
  test_support::write_file(dir.path() / "gar\xC3\xA7on.txt", "boy");  // "garçon.txt"
  r = open("GAR\x87ON.TXT", 0);
  ASSERT_FALSE(r.carry());
  std::string data;
  read(r.ax, 10, data);
  EXPECT_EQ(data, "boy");
}

}  // namespace
