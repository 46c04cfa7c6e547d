// EXEC's load of DOS programs: a .COM image and an MZ executable with its
// relocations and allocation, run on the processor with DOS to call, and the
// files it refuses, each with DOS's error.
#include "pc/dos/program_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pc/dos/dos.h"
#include "pc/machine.h"
#include "pc/runtime/guest_launcher.h"
#include "pc/runtime/program_runtime.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// DOS's errors of EXEC.
constexpr uint16_t kNotEnoughMemory = 8;
constexpr uint16_t kBadFormat = 11;

void put16(std::vector<uint8_t>& v, size_t at, uint16_t value) {
  if (at + 2 > v.size()) v.resize(at + 2);
  uint8_t* p = v.data();
  p[at] = uint8_t(value);
  p[at + 1] = uint8_t(value >> 8);
}

// An MZ file: a header of 2 paragraphs with `relocations` (offset,
// segment) after it, then the load module.
std::vector<uint8_t> mz(const std::vector<uint8_t>& module,
                        const std::vector<std::pair<uint16_t, uint16_t>>& relocations,
                        uint16_t min_alloc = 0x10, uint16_t max_alloc = 0xFFFF) {
  const uint16_t header_paragraphs = uint16_t((0x1C + 4 * relocations.size() + 15) / 16);
  std::vector<uint8_t> f(header_paragraphs * 16u, 0);
  put16(f, 0, 0x5A4D);  // "MZ"
  const uint32_t total = uint32_t(f.size() + module.size());
  put16(f, 0x02, uint16_t(total % 512));
  put16(f, 0x04, uint16_t((total + 511) / 512));
  put16(f, 0x06, uint16_t(relocations.size()));
  put16(f, 0x08, header_paragraphs);
  put16(f, 0x0A, min_alloc);
  put16(f, 0x0C, max_alloc);
  put16(f, 0x0E, 0x0010);  // SS: a paragraph past the module's start
  put16(f, 0x10, 0x0100);  // SP
  put16(f, 0x14, 0x0000);  // IP
  put16(f, 0x16, 0x0000);  // CS
  put16(f, 0x18, 0x1C);
  for (size_t i = 0; i < relocations.size(); ++i) {
    put16(f, 0x1C + 4 * i, relocations[i].first);
    put16(f, 0x1E + 4 * i, relocations[i].second);
  }
  f.insert(f.end(), module.begin(), module.end());
  return f;
}

// MOV AX,seg data (relocated); MOV DS,AX; MOV DX,msg; MOV AH,9; INT 21h;
// MOV AX,4C2Ah; INT 21h. The text in the module's third paragraph, as the
// data segment's offset 0.
std::vector<uint8_t> printing_module() {
  static constexpr uint8_t kCode[] = {0xB8, 0x02, 0x00, 0x8E, 0xD8, 0xBA, 0x00, 0x00, 0xB4,
                                      0x09, 0xCD, 0x21, 0xB8, 0x2A, 0x4C, 0xCD, 0x21};
  static constexpr char kText[] = "relocated$";
  std::vector<uint8_t> m(32 + sizeof kText - 1, 0x90);
  std::copy(std::begin(kCode), std::end(kCode), m.begin());
  std::copy(kText, kText + sizeof kText - 1, m.begin() + 32);
  return m;
}

class ProgramImageTest : public ::testing::Test {
 protected:
  ProgramImageTest() {
    dos_.install();
    dos_.set_console_mirror([this](uint8_t c) { console_ += char(c); });
  }

  pc::LaunchResult run(const std::vector<uint8_t>& file) {
    {
      std::ofstream out(drive_ / "PROG.EXE", std::ios::binary);
      out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    }
    return dos_.start_program(guests_, (drive_ / "PROG.EXE").string(), "C:\\PROG.EXE", "", {});
  }

  test_support::TempDir temp_{"image"};
  const fs::path drive_ = temp_.path();
  pc::Machine m_;
  pc::ProgramRuntime programs_{m_};
  pc::GuestLauncher guests_{programs_};
  pc::Dos dos_{m_, drive_, guests_};
  std::string console_;
};

TEST_F(ProgramImageTest, AnExecutableRunsWithItsRelocationsApplied) {
  const pc::LaunchResult r = run(mz(printing_module(), {{0x0001, 0x0000}}));
  EXPECT_EQ(r.dos_error, 0);
  EXPECT_EQ(r.return_code, 42);
  EXPECT_EQ(console_, "relocated");
}

TEST_F(ProgramImageTest, AComImageStartsAt100hWithItsStackAtTheTopOfTheSegment) {
  // MOV AX,SP; MOV [200h],AX; MOV AX,CS; MOV [202h],AX; RET (to the INT 20h
  // at PSP:0 by the word DOS pushed).
  const std::vector<uint8_t> com = {0x89, 0xE0, 0xA3, 0x00, 0x02, 0x8C,
                                    0xC8, 0xA3, 0x02, 0x02, 0xC3};
  EXPECT_EQ(run(com).dos_error, 0);
  // The program's PSP is the first block after the environment's; its
  // memory is free again, the bytes still there.
  const auto blocks = dos_.arena().walk().blocks;
  bool found = false;
  for (const auto& b : blocks) {
    const uint8_t* p = m_.memory().bytes() + uint32_t{b.segment} * 16;
    if (p[0] == 0xCD && p[1] == 0x20 && p[0x200] == 0xFE && p[0x201] == 0xFF) {
      found = true;
      EXPECT_EQ(uint16_t(p[0x202] | (p[0x203] << 8)), b.segment);
    }
  }
  EXPECT_TRUE(found) << "SP was FFFEh, CS the PSP";
}

TEST(ProgramImage, LoadsOrRefusesAsDos) {
  pc::Machine m;
  constexpr uint16_t kPsp = 0x1000;
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    uint16_t block;
    uint16_t error;
  };
  std::vector<uint8_t> short_header = {'M', 'Z', 0x10, 0x00};
  std::vector<uint8_t> no_pages = mz(printing_module(), {});
  put16(no_pages, 0x04, 0);
  std::vector<uint8_t> header_past_end = mz(printing_module(), {});
  put16(header_past_end, 0x08, 0x100);
  const std::vector<uint8_t> fixup_outside = mz(printing_module(), {{0x0100, 0x0000}});
  std::vector<uint8_t> table_past_end = mz(printing_module(), {{0x0001, 0x0000}});
  put16(table_past_end, 0x18, 0xFFF0);
  const std::vector<Case> cases = {
      {"a loadable executable", mz(printing_module(), {{1, 0}}), 0x100, 0},
      {"a header cut short", short_header, 0x100, kBadFormat},
      {"no pages", no_pages, 0x100, kBadFormat},
      {"a header larger than the file says", header_past_end, 0x100, kBadFormat},
      {"a fix-up outside the load module", fixup_outside, 0x100, kBadFormat},
      {"a relocation table past the file's end", table_past_end, 0x100, kBadFormat},
      {"a minimum allocation the block lacks", mz(printing_module(), {}, 0x200), 0x100,
       kNotEnoughMemory},
      {"a .COM image", std::vector<uint8_t>(100, 0x90), 0x100, 0},
      {"a .COM image larger than a segment", std::vector<uint8_t>(0xFF00, 0x90), 0x2000,
       kNotEnoughMemory},
      {"a .COM image larger than its block", std::vector<uint8_t>(0x2000, 0x90), 0x100,
       kNotEnoughMemory},
      {"an empty file", {}, 0x100, kBadFormat},
      {"a native executable", {0x7F, 'E', 'L', 'F', 2, 1, 1}, 0x100, kBadFormat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pc::dos::load_program(m.memory(), c.file, kPsp, c.block).error, c.error);
  }
  // The header's maximum allocation cuts the block; its minimum is kept.
  const pc::dos::LoadedProgram p =
      pc::dos::load_program(m.memory(), mz(printing_module(), {}, 0x20, 0x30), kPsp, 0x1000);
  EXPECT_EQ(p.block_paragraphs, 0x10 + 3 + 0x30);
  EXPECT_TRUE((p.entry == sys::FarPtr{0x0000, kPsp + 0x10}));
  EXPECT_TRUE((p.stack == sys::FarPtr{0x0100, kPsp + 0x20}));
}

}  // namespace
