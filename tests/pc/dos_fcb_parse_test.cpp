// Function 29h: file names parsed into FCBs as DOS's own parser reads them.
#include <gtest/gtest.h>

#include <string>

#include "dos_fixture.h"

namespace {

using dos_test::FarPtr;
using dos_test::Regs;

// One call of function 29h. The result in AL is 0 for a plain name, 1 when the name has wildcards,
// and FFh for a drive that does not exist.
struct ParseCase {
  const char* text;
  // The bits are 1 to skip a leading separator, 2 to keep the old drive, 4 the old name and 8 the
  // old extension when the text gives none.
  uint8_t flags;
  uint8_t al;
  // The drive byte, then the 11 name and extension bytes.
  std::string fcb;
  uint16_t advance;  // how far SI moves
};

// GoogleTest finds this through the namespace of ParseCase and uses it to describe a failing case.
void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << '"' << c.text << "\" with AL=" << int(c.flags);
}

// name11 must be exactly 11 characters, padded with blanks.
std::string fcb(uint8_t drive, const char* name11) {
  return std::string(1, char(drive)) + name11;
}

class FcbParseTest : public dos_test::DosTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(FcbParseTest, FillsTheFcbAndAdvancesSi) {
  const ParseCase& c = GetParam();
  const FarPtr text = put_string(c.text, 0x10);
  const FarPtr at{0x100, scratch};
  // A used FCB: drive 5, an old name, a current block and record size.
  put_bytes(at, {5, 'O', 'L', 'D', 'N', 'A', 'M', 'E', ' ', 'O', 'L', 'D', 1, 2, 3, 4});
  Regs r;
  r.al() = c.flags;
  r.ds = text.seg;
  r.si = text.off;
  r.es = at.seg;
  r.di = at.off;
  r = call(0x29, r);
  EXPECT_EQ(r.al(), c.al);
  EXPECT_EQ(get_string(at, 12), c.fcb);
  // The current block and record size are zeroed whatever the flags say.
  EXPECT_EQ(get_string(at.plus(12), 4), std::string(4, '\0'));
  EXPECT_EQ(r.si, text.off + c.advance);
  EXPECT_EQ(r.di, at.off);
  EXPECT_EQ(r.es, at.seg);
}

// Blanks and tabs are skipped in any case, so " \t file.txt rest" moves SI by 3 + 8 = 11. Other
// separators need bit 1, and just one is skipped: ",,file" stops at the second comma with a blank
// name. A bad drive still gets its FCB filled. With bit 8, "file" keeps OLD, but "file." gives an
// empty extension and so clears it.
INSTANTIATE_TEST_SUITE_P(
    Names, FcbParseTest,
    ::testing::Values(ParseCase{"kel.bab", 0, 0, fcb(0, "KEL     BAB"), 7},
                      ParseCase{" \t file.txt rest", 0, 0, fcb(0, "FILE    TXT"), 11},
                      ParseCase{",file", 1, 0, fcb(0, "FILE       "), 5},
                      ParseCase{" , file", 1, 0, fcb(0, "FILE       "), 7},
                      ParseCase{",file", 0, 0, fcb(0, "           "), 0},
                      ParseCase{",,file", 1, 0, fcb(0, "           "), 1},
                      ParseCase{"C:x.y", 0, 0, fcb(3, "X       Y  "), 5},
                      ParseCase{"c:kel", 0, 0, fcb(3, "KEL        "), 5},
                      ParseCase{"D:x", 0, 0xFF, fcb(4, "X          "), 3},
                      ParseCase{"A:x", 0, 0xFF, fcb(1, "X          "), 3},
                      ParseCase{"*.*", 0, 1, fcb(0, "???????????"), 3},
                      ParseCase{"a?c.d*", 0, 1, fcb(0, "A?C     D??"), 6},
                      ParseCase{"D:*.*", 0, 0xFF, fcb(4, "???????????"), 5},
                      ParseCase{"ab*cd.ef", 0, 1, fcb(0, "AB??????EF "), 8},
                      ParseCase{"verylongname.text", 0, 0, fcb(0, "VERYLONGTEX"), 17},
                      ParseCase{"name/x", 0, 0, fcb(0, "NAME       "), 4},
                      ParseCase{"a+b", 0, 0, fcb(0, "A          "), 1},
                      ParseCase{"", 0, 0, fcb(0, "           "), 0},
                      ParseCase{".txt", 0, 0, fcb(0, "        TXT"), 4},
                      // Fields that the text does not give are kept on request.
                      ParseCase{"file", 2, 0, fcb(5, "FILE       "), 4},
                      ParseCase{"", 4, 0, fcb(0, "OLDNAME    "), 0},
                      ParseCase{"file", 8, 0, fcb(0, "FILE    OLD"), 4},
                      ParseCase{"file.", 8, 0, fcb(0, "FILE       "), 5},
                      ParseCase{"c:", 6, 0, fcb(3, "OLDNAME    "), 2}));

}  // namespace
