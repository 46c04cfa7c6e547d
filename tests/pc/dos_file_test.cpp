// The handle functions: files on the host, the devices NUL, CON and PRN,
// the job file table of 20 handles, and critical errors on the printer.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "dos_fixture.h"
#include "pc/dos/dos_error.h"

namespace {

namespace fs = std::filesystem;
using dos_test::FarPtr;
using dos_test::Regs;

class DosFileTest : public dos_test::DosTest {
 protected:
  // Checks that the creation worked and returns the handle, so a test can use it without looking
  // at carry.
  uint16_t created(const std::string& name) {
    const Regs r = create(name);
    EXPECT_FALSE(r.carry()) << name;
    return r.ax;
  }
  // The signed offset goes in as CX:DX and the new position comes back as DX:AX; -5 is sent as
  // FFFFh:FFFBh. A failed seek fails the test, so tests of seek errors make the call themselves.
  uint32_t seek(uint16_t handle, uint8_t whence, int32_t offset) {
    Regs r;
    r.al() = whence;
    r.bx = handle;
    r.cx = uint16_t(uint32_t(offset) >> 16);
    r.dx = uint16_t(offset);
    r = call(0x42, r);
    EXPECT_FALSE(r.carry());
    return (uint32_t{r.dx} << 16) | r.ax;
  }
};

TEST_F(DosFileTest, WriteSeekAndReadBack) {
  const uint16_t h = created("data.bin");
  EXPECT_EQ(write(h, "hello world").ax, 11);
  EXPECT_EQ(seek(h, 0, 0), 0u);
  std::string data;
  EXPECT_EQ(read(h, 5, data).ax, 5);
  EXPECT_EQ(data, "hello");
  // Origin 1 counts from the current position: 5 bytes were read, so one further is 6, past the
  // space.
  EXPECT_EQ(seek(h, 1, 1), 6u);
  read(h, 100, data);
  EXPECT_EQ(data, "world");
  // Origin 2 counts from the end: 11 - 5 = 6.
  EXPECT_EQ(seek(h, 2, -5), 6u);
  EXPECT_EQ(read(h, 100, data).ax, 5);
  // Reading at the end of the file is no error; carry stays clear and a count of 0 tells the
  // program.
  const Regs at_end = read(h, 100, data);
  EXPECT_FALSE(at_end.carry());
  EXPECT_EQ(at_end.ax, 0);
  EXPECT_FALSE(close(h).carry());
  EXPECT_EQ(test_support::read_file(dir.path() / "data.bin"), "hello world");
}

TEST_F(DosFileTest, AWriteOfNoBytesSetsTheSizeToThePosition) {
  const uint16_t h = created("size.bin");
  write(h, "abcdef");
  seek(h, 0, 3);
  EXPECT_EQ(write(h, "").ax, 0);
  // The file is still open here, so the new size must reach the host at once and not only on
  // close.
  EXPECT_EQ(fs::file_size(dir.path() / "size.bin"), 3u);
  // Position 10 is past the end at 3, so the empty write extends the file by 7 zero bytes.
  seek(h, 0, 10);
  write(h, "");
  EXPECT_EQ(test_support::read_file(dir.path() / "size.bin"), std::string("abc\0\0\0\0\0\0\0", 10));
  close(h);
}

TEST_F(DosFileTest, SeekRefusesAnUnknownOrigin) {
  const uint16_t h = created("x");
  Regs r;
  r.al() = 3;
  r.bx = h;
  // Called directly because the seek() helper expects success.
  r = call(0x42, r);
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.ax, pc::dos::kErrorInvalidFunction);
}

TEST_F(DosFileTest, AccessModesAreCheckedAndKept) {
  test_support::write_file(dir.path() / "f.txt", "text");
  struct Case {
    uint8_t mode;
    uint16_t open_error;
    bool can_read = false;
    bool can_write = false;
  };
  // Bits 0 to 2 are the access, bits 4 to 6 the sharing mode, and bit 7 keeps the handle from
  // children. So 42h is read and write with sharing mode 4, while 03h has an unknown access, 0Ah
  // sets the reserved bit 3 and 52h asks for sharing mode 5.
  for (const Case c :
       {Case{0x00, 0, true, false}, Case{0x01, 0, false, true}, Case{0x02, 0, true, true},
        Case{0x42, 0, true, true}, Case{0x80, 0, true, false},
        Case{0x03, pc::dos::kErrorInvalidAccessCode}, Case{0x0A, pc::dos::kErrorInvalidAccessCode},
        Case{0x52, pc::dos::kErrorInvalidAccessCode}}) {
    const Regs r = open("F.TXT", c.mode);
    ASSERT_EQ(r.carry(), c.open_error != 0) << int(c.mode);
    if (c.open_error != 0) {
      EXPECT_EQ(r.ax, c.open_error);
      continue;
    }
    std::string data;
    const Regs rd = read(r.ax, 4, data);
    EXPECT_EQ(!rd.carry(), c.can_read) << int(c.mode);
    if (!c.can_read) {
      EXPECT_EQ(rd.ax, pc::dos::kErrorAccessDenied);
    }
    // Going back to the start makes the write replace the four bytes in place, so the file keeps
    // its length for the next mode.
    seek(r.ax, 0, 0);
    const Regs wr = write(r.ax, "TEXT");
    EXPECT_EQ(!wr.carry(), c.can_write) << int(c.mode);
    if (!c.can_write) {
      EXPECT_EQ(wr.ax, pc::dos::kErrorAccessDenied);
    }
    close(r.ax);
  }
}

TEST_F(DosFileTest, UnusedHandlesAreInvalid) {
  const uint16_t h = created("x");
  EXPECT_FALSE(close(h).carry());
  // These are a handle just closed, the last one in the table but never opened, the first one past
  // the table, and the largest number.
  for (uint16_t bad : {h, uint16_t(19), uint16_t(20), uint16_t(0xFFFF)}) {
    const Regs c = close(bad);
    EXPECT_TRUE(c.carry()) << bad;
    EXPECT_EQ(c.ax, pc::dos::kErrorInvalidHandle) << bad;
    std::string data;
    EXPECT_EQ(read(bad, 1, data).ax, pc::dos::kErrorInvalidHandle) << bad;
    EXPECT_EQ(write(bad, "x").ax, pc::dos::kErrorInvalidHandle) << bad;
  }
}

TEST_F(DosFileTest, TwentyHandlesPerProgram) {
  // 0 to 4 are the standard devices.
  std::vector<uint16_t> handles;
  // Fifteen files named "a" to "o" fill the handles 5 to 19.
  for (char c = 'a'; c < 'a' + 15; ++c) handles.push_back(created(std::string(1, c)));
  EXPECT_EQ(handles.front(), 5);
  EXPECT_EQ(handles.back(), 19);
  Regs r = create("too_many");
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.ax, pc::dos::kErrorTooManyOpenFiles);
  // A lack of handles must be noticed before the host is touched, or an empty file would be left
  // behind.
  EXPECT_FALSE(fs::exists(dir.path() / "too_many"));
  // A device needs a handle just as a file does.
  r = open("nul");
  EXPECT_EQ(r.ax, pc::dos::kErrorTooManyOpenFiles);
  close(9);
  // The lowest free handle is given out first, which is the 9 just closed.
  EXPECT_EQ(created("again"), 9);
  for (uint16_t h = 5; h < 20; ++h) close(h);
  // Five standard handles stay open but count as three, since several of them share CON.
  EXPECT_EQ(dos.open_files(), 3);  // CON, AUX, PRN
}

TEST_F(DosFileTest, DuplicatesShareTheFileAndItsPosition) {
  const uint16_t h = created("dup.txt");
  Regs r;
  r.bx = h;
  r = call(0x45, r);
  ASSERT_FALSE(r.carry());
  const uint16_t copy = r.ax;
  EXPECT_NE(copy, h);
  write(h, "one ");
  // The copy goes on at position 4, where the first handle stopped; a position of its own would
  // overwrite "one ".
  write(copy, "two");
  close(h);
  // Closing one handle leaves the file open as long as another refers to it.
  write(copy, "!");
  close(copy);
  EXPECT_EQ(test_support::read_file(dir.path() / "dup.txt"), "one two!");
}

TEST_F(DosFileTest, ForcedDuplicateRedirectsStandardOutput) {
  const uint16_t h = created("out.txt");
  Regs r;
  r.bx = h;
  // CX names the handle to replace, so handle 1 leaves the console and refers to the file.
  r.cx = 1;
  EXPECT_FALSE(call(0x46, r).carry());
  close(h);
  write(1, "redirected");
  close(1);
  EXPECT_EQ(test_support::read_file(dir.path() / "out.txt"), "redirected");
  r.bx = 1;
  r.cx = 20;
  EXPECT_EQ(call(0x46, r).ax, pc::dos::kErrorInvalidHandle);
}

TEST_F(DosFileTest, NulSwallowsWritesAndReadsAsEndOfFile) {
  // A device name stays a device in any case and with any extension.
  for (const char* name : {"nul", "NUL.TXT", "Nul.dat"}) {
    const Regs c = create(name);
    ASSERT_FALSE(c.carry()) << name;
    const Regs w = write(c.ax, "catalogue line");
    EXPECT_FALSE(w.carry());
    EXPECT_EQ(w.ax, 14);
    std::string data;
    EXPECT_EQ(read(c.ax, 10, data).ax, 0);
    EXPECT_FALSE(close(c.ax).carry());
  }
  // None of the names may have created a file on the host.
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST_F(DosFileTest, DeleteRemovesFilesOnly) {
  test_support::write_file(dir.path() / "Old.TXT", "x");
  fs::create_directory(dir.path() / "sub");
  // The name is found whatever its case, so "old.txt" deletes the host's "Old.TXT".
  EXPECT_FALSE(call_with_name(0x41, "old.txt").carry());
  EXPECT_FALSE(fs::exists(dir.path() / "Old.TXT"));
  struct Case {
    const char* name;
    uint16_t error;
  };
  // A directory and a device exist but may not be deleted, which is access denied, while the file
  // deleted above is now not found.
  for (const Case c :
       {Case{"old.txt", pc::dos::kErrorFileNotFound}, Case{"sub", pc::dos::kErrorAccessDenied},
        Case{"nul", pc::dos::kErrorAccessDenied}, Case{"..\\x", pc::dos::kErrorPathNotFound}}) {
    const Regs r = call_with_name(0x41, c.name);
    EXPECT_TRUE(r.carry()) << c.name;
    EXPECT_EQ(r.ax, c.error) << c.name;
  }
}

TEST_F(DosFileTest, DeviceInformationTellsDevicesFromFiles) {
  Regs r;
  r.al() = 0;
  r.bx = 1;
  r = call(0x44, r);
  ASSERT_FALSE(r.carry());
  // Bit 7 marks a device, bit 0 standard input and bit 1 standard output.
  EXPECT_EQ(r.dx & 0x83, 0x83);  // a device, standard input and output
  const uint16_t h = created("f.txt");
  r = {};
  r.bx = h;
  r = call(0x44, r);
  // The low bits hold the drive, with 2 for C:, and bit 6 (40h) stays set until the first write,
  // so 42h turns into 02h below.
  EXPECT_EQ(r.dx, 0x0042);  // drive C:, not yet written
  write(h, "x");
  r = {};
  r.bx = h;
  EXPECT_EQ(call(0x44, r).dx, 0x0002);
}

// PRN goes to INT 17h with DX = 0; its faults raise INT 24h.
class DosPrinterTest : public DosFileTest {
 protected:
  void SetUp() override {
    DosFileTest::SetUp();
    // The routine refers to the fixture's members, so it may only be called while the test object
    // lives.
    m.set_vector(0x17, m.add_routine("test printer", [this](Regs& f) {
      if (f.ah() != 0) return;
      ports.push_back(f.dx);
      // Each attempt to print uses up one queued fault, and that character is not recorded. With
      // the queue empty the character is printed.
      if (!faults.empty()) {
        f.ah() = faults.front();
        faults.pop_front();
        return;
      }
      printed.push_back(char(f.al()));
      f.ah() = 0x90;  // not busy, selected
    }));
  }
  void answer_critical_errors_with(uint8_t action) {
    m.set_vector(0x24, m.add_routine("test critical error", [this, action](Regs& f) {
      // The registers are saved before AL is overwritten, so a test sees them as DOS passed them.
      critical.push_back(f);
      f.al() = action;
    }));
  }

  std::string printed;
  std::vector<uint16_t> ports;
  std::deque<uint8_t> faults;
  std::vector<Regs> critical;
};

TEST_F(DosPrinterTest, PrnWritesGoToTheFirstPrinter) {
  EXPECT_EQ(write(4, "AB").ax, 2);
  const Regs r = open("prn.txt", 1);
  write(r.ax, "C");
  EXPECT_EQ(printed, "ABC");
  // Each character is an INT 17h call of its own, with port 0 in DX.
  EXPECT_EQ(ports, (std::vector<uint16_t>{0, 0, 0}));
  std::string data;
  EXPECT_EQ(read(4, 1, data).ax, pc::dos::kErrorAccessDenied);  // PRN is opened for writing
}

TEST_F(DosPrinterTest, CriticalErrorAnswers) {
  constexpr uint8_t kOutOfPaper = 0x20 | 0x10;
  struct Case {
    uint8_t action;
    bool carry;
    uint16_t ax;
    const char* printed;
  };
  // Only the "A" meets the fault. Ignore (0) drops it but still counts it, giving 2 with "B"
  // printed; retry (1) sends it again with the queue now empty, giving "AB"; fail (3) ends the
  // write with an error before "B" is tried.
  for (const Case c : {Case{0, false, 2, "B"}, Case{1, false, 2, "AB"},
                       Case{3, true, pc::dos::kErrorFailOnInt24, ""}}) {
    printed.clear();
    critical.clear();
    faults = {kOutOfPaper};
    answer_critical_errors_with(c.action);
    const Regs r = write(4, "AB");
    EXPECT_EQ(r.carry(), c.carry) << int(c.action);
    EXPECT_EQ(r.ax, c.ax) << int(c.action);
    EXPECT_EQ(printed, c.printed) << int(c.action);
    // Asserted because the checks below read the first element. One fault must raise exactly one
    // critical error.
    ASSERT_EQ(critical.size(), 1u);
    EXPECT_TRUE(critical[0].ah() & 0x80);  // not a disk
    EXPECT_TRUE(critical[0].ah() & 0x01);  // writing
    // The low byte of DI is the error code, where 9 means that the printer is out of paper.
    EXPECT_EQ(critical[0].di & 0xFF, 0x09);
    // BP:SI points to the header of the failing device, whose name is 8 characters at offset 10,
    // padded with spaces.
    const FarPtr header{critical[0].si, critical[0].bp};
    EXPECT_EQ(get_string(header.plus(10), 8), "PRN     ");
  }
}

TEST_F(DosPrinterTest, TheDefaultCriticalErrorHandlerFails) {
  // No INT 24h handler is installed here, so DOS's own one answers, and the write ends as with
  // answer 3.
  faults = {0x08};
  const Regs r = write(4, "A");
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.ax, pc::dos::kErrorFailOnInt24);
}

// Functions 4Eh and 4Fh.
class DosFindTest : public DosFileTest {
 protected:
  void SetUp() override {
    DosFileTest::SetUp();
    test_support::write_file(dir.path() / "A.TXT", "aaaa");
    test_support::write_file(dir.path() / "b.txt", "bb");
    test_support::write_file(dir.path() / "c.dat", "c");
    // The name does not fit 8 characters and an extension of 3, so no search below may list it.
    test_support::write_file(dir.path() / "LongFileName.txt", "hidden from DOS");
    fs::create_directory(dir.path() / "Sub");
    test_support::write_file(dir.path() / "Sub" / "in.txt", "");
    Regs r;
    r.ds = scratch;
    // The results go to 0A00h in the scratch block, which is why the name is read from 0A1Eh.
    r.dx = 0xA00;
    call(0x1A, r);
  }
  // Function 4Eh finds the first match and 4Fh continues from the state in the transfer area, so
  // nothing may change that area in between. `first_error` is an input: the error expected when
  // not even one name is found.
  std::vector<std::string> find_all(const std::string& pattern, uint16_t attributes,
                                    uint16_t* first_error = nullptr) {
    std::vector<std::string> names;
    Regs r;
    r.cx = attributes;
    r = call_with_name(0x4E, pattern, r);
    while (!r.carry()) {
      // The name takes up to 13 bytes with its closing zero, and c_str() cuts off whatever follows
      // that zero.
      names.push_back(get_string(FarPtr{0xA1E, scratch}, 13).c_str());
      r = call(0x4F);
    }
    // Once something has been found, the search must always end with "no more files".
    const uint16_t expected =
        names.empty() && first_error ? *first_error : uint16_t{pc::dos::kErrorNoMoreFiles};
    EXPECT_EQ(r.ax, expected);
    return names;
  }
};

TEST_F(DosFindTest, MatchesPatternsAndAttributes) {
  using V = std::vector<std::string>;
  EXPECT_EQ(find_all("*.TXT", 0), (V{"A.TXT", "B.TXT"}));
  EXPECT_EQ(find_all("*.*", 0), (V{"A.TXT", "B.TXT", "C.DAT"}));
  // Attribute 10h adds directories to the ordinary files and does not replace them. SUB comes
  // before B.TXT as the host's "Sub" sorts before "b.txt" by bytes.
  const V with_directories = {"A.TXT", "SUB", "B.TXT", "C.DAT"};
  EXPECT_EQ(find_all("*.*", 0x10), with_directories);
  EXPECT_EQ(find_all("?.dat", 0), (V{"C.DAT"}));
  EXPECT_EQ(find_all("sub\\*.*", 0x10), (V{".", "..", "IN.TXT"}));
}

TEST_F(DosFindTest, ReportsSizeAndAttribute) {
  Regs r;
  r = call_with_name(0x4E, "a.txt", r);
  ASSERT_FALSE(r.carry());
  const FarPtr dta{0xA00, scratch};
  // The size is a 32-bit value at 1Ah; its low word is enough for 4 bytes.
  EXPECT_EQ(m.memory().raw16(dta.plus(0x1A).linear()), 4);
  // Offset 15h holds the attribute, and 20h is the archive bit.
  EXPECT_EQ(m.memory().bytes()[dta.plus(0x15).linear()], 0x20);
}

// A link whose target lies outside the drive is not listed at all: neither
// its size nor its date tells anything about what is outside. A name with a
// code page 437 letter is listed spelt in code page 437.
TEST_F(DosFindTest, LinksOutsideTheDriveAreNotListedAndNamesAreInCodePage437) {
  test_support::TempDir outside;
  test_support::write_file(outside.path() / "secret.txt", "secret contents");
  fs::create_symlink(outside.path() / "secret.txt", dir.path() / "peek.txt");
  // This link leads to a file on the drive, so it is listed like an ordinary one.
  fs::create_symlink("A.TXT", dir.path() / "inside.txt");
  test_support::write_file(dir.path() / "\xC3\xA9t\xC3\xA9.txt", "summer");  // "été.txt"
  test_support::write_file(dir.path() / "\xE2\x82\xAC.txt", "euro");         // no code page 437
  using V = std::vector<std::string>;
  // The letter é is 82h in code page 437. The name with the euro sign cannot be spelt there and is
  // left out, as is the link to the outside.
  EXPECT_EQ(find_all("*.TXT", 0), (V{"A.TXT", "B.TXT", "INSIDE.TXT", "\x82T\x82.TXT"}));
}

TEST_F(DosFindTest, NothingFoundAndBadPaths) {
  uint16_t no_more = pc::dos::kErrorNoMoreFiles;
  // A pattern without a match in an existing directory is "no more files", while a directory that
  // cannot be reached is a path error.
  EXPECT_TRUE(find_all("*.exe", 0, &no_more).empty());
  uint16_t path = pc::dos::kErrorPathNotFound;
  EXPECT_TRUE(find_all("none\\*.*", 0, &path).empty());
  EXPECT_TRUE(find_all("..\\*.*", 0, &path).empty());
}

}  // namespace

namespace {

// A file never grows to 2 GiB: a write that would reach it fails with a
// write fault and writes nothing (DOS and its programs take sizes as signed).
TEST_F(DosFileTest, AWriteThatWouldReachTwoGigabytesFails) {
  const uint16_t h = created("big.dat");
  // Hides the fixture's seek() for this test, because it has to take positions from 2 GiB up and
  // return the registers.
  auto seek = [&](uint32_t to) {
    Regs r;
    r.ax = 0x4200;
    r.bx = h;
    r.cx = uint16_t(to >> 16);
    r.dx = uint16_t(to);
    return call(0x42, r);
  };
  ASSERT_FALSE(seek(0x7FFFFFF0).carry());
  // 7FFFFFF0h + 16 is 80000000h, exactly 2 GiB, and is refused; 15 bytes end at 7FFFFFFFh, the
  // largest size allowed.
  Regs r = write(h, std::string(16, 'x'));
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.ax, pc::dos::kErrorWriteFault);
  // Neither the seek nor the refused write may have made the file longer.
  EXPECT_EQ(fs::file_size(dir.path() / "big.dat"), 0u);
  r = write(h, std::string(15, 'x'));
  EXPECT_FALSE(r.carry());
  EXPECT_EQ(fs::file_size(dir.path() / "big.dat"), 0x7FFFFFFFu);
  // The seek itself may go to 2 GiB, since it leaves the size alone. It is the write that would
  // set the size, and that one fails.
  ASSERT_FALSE(seek(0x80000000).carry());
  r = write(h, "");  // a write of no bytes sets the size to the position
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.ax, pc::dos::kErrorWriteFault);
  close(h);
}

}  // namespace
