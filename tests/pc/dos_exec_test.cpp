// EXEC and the ends of programs: what a child finds in its PSP, what it
// inherits, how its ending comes back to the parent, and what DOS cleans up.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "dos_fixture.h"
#include "pc/dos/dos_error.h"
#include "pc/dos/psp.h"
#include "sys/machine.h"
#include "sys/program.h"
#include "tests/support/interrupts.h"

namespace {

namespace psp = pc::dos::psp;
using dos_test::FarPtr;
using dos_test::Regs;

// INT 21h from inside a program.
Regs dos_call(uint8_t function, Regs r = {}) {
  return test_support::call_int(0x21, function, r);
}

// Child programs are C++ closures: add_program() registers one under a file name, exec() runs it
// through function 4Bh, and it runs inside that call. A body reports what it saw through variables
// captured by reference, so these must live until exec() returns, and the test checks them
// afterwards.
class DosExecTest : public dos_test::DosTest {
 protected:
  void add_program(const std::string& file, std::function<int()> body) {
    // EXEC looks the name up among the host's files, so a file must exist there even though the
    // launcher holds the code that runs.
    test_support::write_file(dir.path() / file, "MZ");
    launcher.add(file, std::move(body));
  }

  // EXEC with its name, command tail, FCBs and parameter block built at
  // `segment`:0000; the FCBs come from the tail through function 29h, as a
  // command interpreter makes them.
  Regs exec(const std::string& name, const std::string& tail, uint16_t segment,
            uint16_t environment = 0) {
    Memory& memory = m.memory();
    // A segment counts paragraphs of 16 bytes, hence the shift by 4 to get the linear address.
    uint8_t* base = memory.bytes() + (uint32_t{segment} << 4);
    // The 200h bytes hold the name at 0, the tail at 40h, the FCBs at 100h and 130h and the
    // parameter block at 180h. Nothing checks lengths, so a name may have at most 63 characters
    // before it runs into the tail.
    std::memset(base, 0, 0x200);
    std::memcpy(base, name.c_str(), name.size() + 1);
    // The count leaves out the closing carriage return: " kel.bab c:x" gives 12, and the return
    // goes to 41h + 12 = 4Dh.
    base[0x40] = uint8_t(tail.size());
    std::memcpy(base + 0x41, tail.data(), tail.size());
    base[0x41 + tail.size()] = '\r';
    Regs p;
    p.ax = 0x2901;
    p.ds = p.es = segment;
    p.si = 0x41;
    p.di = 0x100;
    m.int86(0x21, p);
    // Only AX and DI are set again, because function 29h returns its result in AL and leaves SI
    // just past the name it parsed. For " kel.bab c:x" SI moves from 41h to 49h, so the second FCB
    // is made from " c:x".
    p.ax = 0x2901;
    p.di = 0x130;
    m.int86(0x21, p);
    const uint32_t block = 0x180;
    // The block is the environment segment (0 to copy the parent's) followed by three far
    // pointers, to the tail and to the two FCBs, each with its offset in the low word.
    memory.set_raw16((uint32_t{segment} << 4) + block, environment);
    memory.set_raw32((uint32_t{segment} << 4) + block + 2, (uint32_t{segment} << 16) | 0x40);
    memory.set_raw32((uint32_t{segment} << 4) + block + 6, (uint32_t{segment} << 16) | 0x100);
    memory.set_raw32((uint32_t{segment} << 4) + block + 10, (uint32_t{segment} << 16) | 0x130);
    Regs r;
    r.ax = 0x4B00;
    r.ds = segment;
    r.dx = 0;
    r.es = segment;
    r.bx = uint16_t(block);
    // Carry goes in set, so a clear carry afterwards proves that EXEC cleared it and did not
    // merely leave it alone.
    r.flags = sys::kCarryFlag;
    m.int86(0x21, r);
    return r;
  }
  Regs exec(const std::string& name, const std::string& tail = "") {
    // 40h paragraphs up is 400h bytes, which keeps the block clear of the strings that tests place
    // at the start of the scratch area.
    return exec(name, tail, uint16_t(scratch + 0x40));
  }
  // The low byte is the program's code and the high byte the way it ended: 0 normally, 1 by
  // Ctrl+C, 2 by a critical error. Reading it clears it, so call this once for each ending.
  uint16_t return_code() { return call(0x4D).ax; }

  // The arena as far as programs can tell: the blocks in use, and the
  // largest free one (DOS merges free neighbours only when it allocates).
  struct ArenaState {
    std::vector<pc::dos::MemoryArena::Block> used;
    uint16_t largest_free = 0;
    bool operator==(const ArenaState&) const = default;
  };
  ArenaState arena_state() {
    ArenaState s;
    for (const auto& b : dos.arena().walk().blocks) {
      // Owner 0 marks a free block. These are left out because a comparison would otherwise fail
      // on free neighbours that are not merged yet.
      if (b.owner != 0) s.used.push_back(b);
    }
    s.largest_free = dos.arena().largest_free().paragraphs;
    return s;
  }

  using Memory = pc::Memory;
  uint8_t byte(uint16_t segment, uint16_t offset) {
    return m.memory().bytes()[(uint32_t{segment} << 4) + offset];
  }
  uint16_t word(uint16_t segment, uint16_t offset) {
    return m.memory().raw16((uint32_t{segment} << 4) + offset);
  }
};

TEST_F(DosExecTest, TheChildFindsItsPsp) {
  // An environment of the caller's, at a paragraph of the scratch block.
  const uint16_t env = uint16_t(scratch + 0x80);
  // FarPtr takes the offset first and then the segment. The two closing zeros end the last string
  // and the environment itself.
  put_bytes(FarPtr{0, env}, {'P', 'A', 'T', 'H', '=', 'C', ':', '\\', 0, 'K', '=', '1', 0, 0});
  uint16_t child = 0;
  std::vector<uint8_t> prefix;
  uint16_t current = 0;
  std::vector<uint8_t> block_mcb;
  uint16_t env_owner = 0;
  // The body takes copies while the child is alive, since its memory goes back to DOS when it
  // ends. The checks come after EXEC so that a failed one is reported from the test and not from
  // inside the child.
  add_program("CHILD.EXE", [&] {
    child = sys::psp_segment();
    block_mcb.resize(16);
    // A memory block's control block fills the paragraph just before it, so the one for the PSP's
    // block is at child - 1.
    sys::read_far(block_mcb.data(), FarPtr{0, uint16_t(child - 1)}, 16);
    const uint16_t env_segment = word(child, psp::kPspEnvironment);
    // The word at offset 1 of a control block is its owner, here that of the environment's block.
    env_owner = word(uint16_t(env_segment - 1), 1);
    prefix.resize(0x100);
    sys::read_far(prefix.data(), FarPtr{0, child}, 0x100);
    current = dos_call(0x62).bx;
    return 0;
  });
  const Regs r = exec("child.exe", " kel.bab c:x", uint16_t(scratch + 0x40), env);
  ASSERT_FALSE(r.carry()) << r.ax;
  ASSERT_NE(child, 0);
  EXPECT_EQ(current, child);
  // Words in the copied PSP are stored low byte first.
  auto w = [&](uint16_t at) { return uint16_t(prefix[at] | (prefix[at + 1u] << 8)); };
  // CD 20 is the instruction INT 20h, so a program that jumps or returns to offset 0 of its PSP
  // ends.
  EXPECT_EQ(prefix[0], 0xCD);
  EXPECT_EQ(prefix[1], 0x20);
  EXPECT_EQ(w(psp::kPspMemoryTop), child + launcher.last_paragraphs);
  EXPECT_EQ(w(psp::kPspMemoryTop), 0xA000);  // the child got all the memory there was
  EXPECT_EQ(w(psp::kPspParent), dos.root_psp());
  EXPECT_EQ(w(psp::kPspJftSize), 20);
  // The handle table lies in the PSP itself, so the far pointer to it has the child's own segment
  // in its upper word.
  EXPECT_EQ(w(psp::kPspJftPointer), psp::kPspJobFileTable);
  EXPECT_EQ(w(psp::kPspJftPointer + 2), child);
  // These bytes are INT 21h followed by a far return, which lets a program reach DOS by a far call
  // into its PSP.
  EXPECT_EQ(std::string(prefix.begin() + psp::kPspDosCall, prefix.begin() + psp::kPspDosCall + 3),
            "\xCD\x21\xCB");
  // One count byte, 12 characters and the carriage return make the 14 bytes from 80h up to 8Eh.
  EXPECT_EQ(std::string(prefix.begin() + 0x80, prefix.begin() + 0x8E), "\x0C kel.bab c:x\r");
  // Drive 0 is the default drive, followed by the name padded to 8 characters and the extension to
  // 3. Only 16 bytes can be compared, because the second FCB begins at 5Ch + 10h = 6Ch.
  EXPECT_EQ(std::string(prefix.begin() + 0x5C, prefix.begin() + 0x6C),
            std::string("\0KEL     BAB\0\0\0\0", 16));
  // "c:" became drive 3, and the name without an extension is padded with spaces to 11 characters.
  EXPECT_EQ(std::string(prefix.begin() + 0x6C, prefix.begin() + 0x78),
            std::string("\3X          ", 12));
  // Handles 0-4 are the parent's.
  for (uint16_t h = 0; h < 20; ++h) {
    // All 20 entries are compared, so the unused ones must match the parent's too.
    EXPECT_EQ(prefix[psp::kPspJobFileTable + h], byte(dos.root_psp(), psp::kPspJobFileTable + h))
        << h;
  }
  // The environment: the caller's strings, then the word 1 and the program's path.
  const uint16_t child_env = w(psp::kPspEnvironment);
  // The length is given because the text contains zeros: 9 + 4 bytes of strings, 1 closing zero, 2
  // for the word and 13 for the path with its zero make 29.
  const std::string expected("PATH=C:\\\0K=1\0\0\1\0C:\\CHILD.EXE\0", 29);
  // The child has ended and its environment is free again. This read relies on the bytes still
  // being there, as nothing has been allocated since.
  EXPECT_EQ(get_string(FarPtr{0, child_env}, expected.size()), expected);
  // Both blocks belong to the child, its PSP's block under its name.
  EXPECT_EQ(block_mcb[0], 'Z');
  EXPECT_EQ(block_mcb[1] | (block_mcb[2] << 8), child);
  // The name field is 8 bytes, filled up with zeros and without the extension.
  EXPECT_EQ(std::string(block_mcb.begin() + 8, block_mcb.end()), std::string("CHILD\0\0\0", 8));
  EXPECT_EQ(env_owner, child);
}

TEST_F(DosExecTest, AZeroEnvironmentSegmentCopiesTheParents) {
  uint16_t child_env = 0;
  add_program("ENV.COM", [&] {
    // Only the segment is saved here; the text is read from it after the child has ended.
    child_env = word(sys::psp_segment(), psp::kPspEnvironment);
    return 0;
  });
  ASSERT_FALSE(exec("env.com").carry());
  // DOS's own environment is empty: the double zero, then the path.
  EXPECT_EQ(get_string(FarPtr{0, child_env}, 15), std::string("\0\0\1\0C:\\ENV.COM\0", 15));
}

TEST_F(DosExecTest, TheReturnCodeIsReportedOnce) {
  add_program("CODE.EXE", [&] {
    const Regs c = dos_call(0x3C, [&] {
      Regs r;
      // The strings lie in the parent's scratch block, which the child can address like any other
      // memory.
      r.ds = scratch;
      r.dx = put_string("OUT.TXT", 0x20).off;
      return r;
    }());
    Regs w;
    w.bx = c.ax;
    w.cx = 10;
    w.ds = scratch;
    w.dx = put_string("from child", 0x40).off;
    dos_call(0x40, w);
    return 42;  // the handle stays open: DOS closes it
  });
  const Regs r = exec("code.exe");
  EXPECT_FALSE(r.carry());
  // 2Ah is the 42 the child returned, with 0 above it for a normal end.
  EXPECT_EQ(return_code(), 0x002A);
  EXPECT_EQ(return_code(), 0x0000);
  // The child never closed its file, so this also shows that closing it at the child's end kept
  // what was written.
  EXPECT_EQ(test_support::read_file(dir.path() / "OUT.TXT"), "from child");
  // The three left are the standard devices CON, AUX and PRN; the child's own file is gone from
  // the count.
  EXPECT_EQ(dos.open_files(), 3);
}

// Each way of ending must leave the body at once. If control came back, went_on would be set and
// 99 would turn up as the return code.
TEST_F(DosExecTest, TheWaysAProgramEnds) {
  struct Case {
    const char* how;
    std::function<void()> end;
    uint16_t code;
  };
  const std::vector<Case> cases = {
      {"4Ch", [] { dos_call(0x4C, Regs{.ax = 0x4C07}); }, 0x0007},
      {"INT 20h",
       [] {
         Regs r;
         sys::int86(0x20, r);
       },
       0x0000},
      {"function 00h", [] { dos_call(0x00); }, 0x0000},
      {"INT 22h address",
       [] {
         Regs r;
         // This calls the address held in the vector directly, without issuing INT 22h.
         sys::call_interrupt_handler(sys::vector_of(0x22), r);
       },
       0x0000},
  };
  for (const Case& c : cases) {
    bool went_on = false;
    add_program("END.EXE", [&] {
      c.end();
      went_on = true;
      return 99;
    });
    EXPECT_FALSE(exec("end.exe").carry()) << c.how;
    EXPECT_FALSE(went_on) << c.how;
    EXPECT_EQ(return_code(), c.code) << c.how;
    // The parent must be the current program again, or its next calls would be made in the name of
    // a dead one.
    EXPECT_EQ(dos.current_psp(), dos.root_psp()) << c.how;
  }
}

TEST_F(DosExecTest, TheDefaultCtrlCHandlerEndsTheProgramAsCtrlC) {
  // Every INT 16h function gets the same answer: a key is waiting (zero flag clear), with scan
  // code 2Eh and character 03h, which is Ctrl+C. DOS sees it whether it polls or reads.
  m.set_vector(0x16, m.add_routine("Ctrl+C key", [](Regs& f) {
    f.ax = 0x2E03;
    f.set_zero(false);
  }));
  bool went_on = false;
  add_program("BREAK.EXE", [&] {
    // Function 01h checks for Ctrl+C while it reads a key. The child has no INT 23h handler of its
    // own, so the default one decides.
    dos_call(0x01);
    went_on = true;
    return 0;
  });
  ASSERT_FALSE(exec("break.exe").carry());
  EXPECT_FALSE(went_on);
  // The high byte 1 tells an end by Ctrl+C from a normal end with code 0.
  EXPECT_EQ(return_code(), 0x0100);
}

TEST_F(DosExecTest, AbortFromACriticalErrorEndsTheProgramAsSuch) {
  // Status 30h is out of paper (20h) with the printer selected (10h), so the first character
  // already fails.
  m.set_vector(0x17, m.add_routine("printer out of paper", [](Regs& f) { f.ah() = 0x30; }));
  bool went_on = false;
  add_program("PRINT.EXE", [&] {
    // Answer 2 in AL means abort. The handler is installed by the child itself through function
    // 25h, with the vector number in AL and the address in DS:DX.
    const FarPtr handler = m.add_routine("abort", [](Regs& f) { f.al() = 2; });
    Regs v;
    v.al() = 0x24;
    v.ds = handler.seg;
    v.dx = handler.off;
    dos_call(0x25, v);
    // Handle 4 is PRN, inherited from the parent.
    write(4, "x");
    went_on = true;
    return 0;
  });
  ASSERT_FALSE(exec("print.exe").carry());
  EXPECT_FALSE(went_on);
  EXPECT_EQ(return_code(), 0x0200);
}

TEST_F(DosExecTest, VectorsTheChildChangedAreRestored) {
  const FarPtr saved22 = m.vector(0x22);
  const FarPtr saved23 = m.vector(0x23);
  const FarPtr saved24 = m.vector(0x24);
  FarPtr terminate_in_psp;
  add_program("HOOKS.EXE", [&] {
    // The PSP keeps the INT 22h address at 0Ah, offset first and then segment. It is read before
    // the child changes the vector, and must equal what the parent had.
    terminate_in_psp = FarPtr{word(sys::psp_segment(), 0x0A), word(sys::psp_segment(), 0x0C)};
    const FarPtr mine = m.add_routine("child's handler", [](Regs&) {});
    for (uint8_t v : {0x22, 0x23, 0x24}) {
      Regs r;
      r.al() = v;
      r.ds = mine.seg;
      r.dx = mine.off;
      dos_call(0x25, r);
    }
    return 0;
  });
  ASSERT_FALSE(exec("hooks.exe").carry());
  EXPECT_EQ(terminate_in_psp, saved22);
  // DOS restores only these three vectors by itself in this test's view; the child left each of
  // them pointing to its own handler.
  EXPECT_EQ(m.vector(0x22), saved22);
  EXPECT_EQ(m.vector(0x23), saved23);
  EXPECT_EQ(m.vector(0x24), saved24);
}

TEST_F(DosExecTest, ExecErrors) {
  test_support::write_file(dir.path() / "data.txt", "not a program");
  struct Case {
    const char* name;
    uint16_t error;
  };
  // A device is no program, so "nul" counts as a file not found. A missing directory or a step
  // above the root is a path error, a drive other than C: fails by its letter, and data.txt exists
  // but cannot be run.
  for (const Case c :
       {Case{"none.exe", pc::dos::kErrorFileNotFound}, Case{"nul", pc::dos::kErrorFileNotFound},
        Case{"..\\x.exe", pc::dos::kErrorPathNotFound},
        Case{"dir\\x.exe", pc::dos::kErrorPathNotFound},
        Case{"D:x.exe", pc::dos::kErrorInvalidDrive}, Case{"data.txt", pc::dos::kErrorBadFormat}}) {
    const Regs r = exec(c.name);
    EXPECT_TRUE(r.carry()) << c.name;
    EXPECT_EQ(r.ax, c.error) << c.name;
  }
  // Each of these errors is found before the launcher is asked to run anything.
  EXPECT_EQ(launcher.runs, 0);
  Regs r;
  // AL = 1 would load a program without starting it, which is refused as an invalid function.
  r.ax = 0x4B01;
  r = call(0x4B, r);
  EXPECT_EQ(r.ax, pc::dos::kErrorInvalidFunction);
}

TEST_F(DosExecTest, NotEnoughMemoryLeavesTheArenaAsItWas) {
  add_program("BIG.EXE", [] { return 0; });
  Regs r;
  // No request for FFFFh paragraphs can be met, so the call fails and returns the size of the
  // largest free block in BX.
  r.bx = 0xFFFF;
  const uint16_t largest = call(0x48, r).bx;
  struct Case {
    const char* what;
    uint16_t leave;  // paragraphs left free
  };
  // Nothing left at all; room for the environment but not for a PSP.
  for (const Case c : {Case{"none", 0}, Case{"environment only", 12}}) {
    Regs a;
    // With 12 paragraphs left over, one goes to the control block of the remainder. That is enough
    // for the small environment, but a PSP alone needs 16 paragraphs (100h bytes).
    a.bx = uint16_t(largest - c.leave);
    a = call(0x48, a);
    ASSERT_FALSE(a.carry()) << c.what;
    // Taken after the filling block is allocated, so that block belongs to the state EXEC has to
    // leave untouched.
    const ArenaState before = arena_state();
    const Regs e = exec("big.exe");
    EXPECT_TRUE(e.carry()) << c.what;
    EXPECT_EQ(e.ax, pc::dos::kErrorNotEnoughMemory) << c.what;
    // In the second case the environment may already have been allocated when memory runs out, and
    // it must not stay behind.
    EXPECT_TRUE(arena_state() == before) << c.what;
    Regs f;
    // Giving the block back makes `largest` true again for the next pass.
    f.es = a.ax;
    call(0x49, f);
  }
  EXPECT_EQ(launcher.runs, 0);
}

TEST_F(DosExecTest, ALauncherThatCannotRunTheProgramUndoesTheExec) {
  add_program("HUGE.EXE", [] { return 0; });
  launcher.refuse_with = pc::dos::kErrorNotEnoughMemory;
  const ArenaState before = arena_state();
  const Regs r = exec("huge.exe");
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.ax, pc::dos::kErrorNotEnoughMemory);
  // The launcher was reached this time, so the child's memory, PSP and handles had been set up and
  // had to be undone.
  EXPECT_EQ(launcher.runs, 1);
  EXPECT_TRUE(arena_state() == before);
  EXPECT_EQ(dos.current_psp(), dos.root_psp());
  EXPECT_EQ(dos.open_files(), 3);
}

TEST_F(DosExecTest, HandlesAreInheritedUnlessOpenedNotToBe) {
  test_support::write_file(dir.path() / "shared.txt", "");
  test_support::write_file(dir.path() / "private.txt", "");
  const uint16_t shared = open("shared.txt", 0x02).ax;
  // 82h is read and write access (2) with bit 7 set, which keeps the handle from children.
  const uint16_t kept = open("private.txt", 0x82).ax;
  uint16_t child_write = 0;
  uint16_t child_private = 0;
  add_program("INHERIT.EXE", [&] {
    // The child uses the parent's handle numbers as they are, since its table is a copy of the
    // parent's.
    child_write = write(shared, "child ").ax;
    child_private = write(kept, "x").ax;
    return 0;
  });
  ASSERT_FALSE(exec("inherit.exe").carry());
  EXPECT_EQ(child_write, 6);
  EXPECT_EQ(child_private, pc::dos::kErrorInvalidHandle);
  // The parent's handle survived the child's end and shares its position.
  write(shared, "parent");
  // The parent wrote at position 6, where the child's "child " had left off, so the two texts
  // follow each other in the file.
  close(shared);
  close(kept);
  EXPECT_EQ(test_support::read_file(dir.path() / "shared.txt"), "child parent");
}

TEST_F(DosExecTest, NestedExecAndTheMemoryOfEachProgramFreed) {
  const ArenaState before = arena_state();
  uint16_t child = 0;
  uint16_t grand_parent_field = 0;
  uint16_t code_seen_by_child = 0;
  add_program("GRAND.EXE", [&] {
    grand_parent_field = word(sys::psp_segment(), psp::kPspParent);
    return 5;
  });
  add_program("CHILD.EXE", [&] {
    child = sys::psp_segment();
    // Shrink to 100h paragraphs, as a program does to make room, then
    // take a block that is never freed.
    Regs s;
    s.es = child;
    // A program gets all free memory at the start, so without shrinking to 100h paragraphs (4 KB)
    // there would be none for a child of its own.
    s.bx = 0x100;
    // Codes 1, 2 and 3 tell which step failed when the final check does not see 9.
    if (dos_call(0x4A, s).carry()) return 1;
    Regs a;
    a.bx = 0x40;
    if (dos_call(0x48, a).carry()) return 2;
    // The block for EXEC starts 200h bytes above the PSP and ends at 400h, inside the 1000h bytes
    // the child kept.
    const Regs e = exec("grand.exe", " arg", uint16_t(child + 0x20));
    if (e.carry()) return 3;
    code_seen_by_child = dos_call(0x4D).ax;
    return 9;
  });
  ASSERT_FALSE(exec("child.exe").carry());
  EXPECT_EQ(return_code(), 9);
  EXPECT_EQ(code_seen_by_child, 5);
  EXPECT_EQ(grand_parent_field, child);
  // The block of 40h paragraphs was never freed by the child, so equality means that DOS freed
  // everything the child owned.
  EXPECT_TRUE(arena_state() == before);
  EXPECT_EQ(dos.current_psp(), dos.root_psp());
}

TEST_F(DosExecTest, TheDtaIsTheChildsWhileItRunsAndTheParentsAfter) {
  Regs set;
  set.ds = scratch;
  set.dx = 0x1234;
  call(0x1A, set);
  FarPtr child_dta;
  add_program("DTA.EXE", [&] {
    const Regs r = dos_call(0x2F);
    // Function 2Fh returns the address in ES:BX, and FarPtr wants the offset first.
    child_dta = FarPtr{r.bx, r.es};
    return 0;
  });
  exec("dta.exe");
  // A new program's disk transfer area is at offset 80h of its PSP.
  EXPECT_EQ(child_dta, (FarPtr{0x80, launcher.last_psp}));
  const Regs r = call(0x2F);
  EXPECT_EQ((FarPtr{r.bx, r.es}), (FarPtr{0x1234, scratch}));
}

// The first program, started by the runner.
class DosStartTest : public DosExecTest {};

TEST_F(DosStartTest, StartsWithTheEnvironmentTailAndFcbsGiven) {
  std::string tail;
  std::string fcbs;
  std::string env;
  uint16_t parent = 0;
  add_program("KEL_EM.EXE", [&] {
    const uint16_t self = sys::psp_segment();
    tail = get_string(FarPtr{0x80, self}, 13);
    // Each piece is a drive byte and 11 characters. "-v" is taken for a file name like any other
    // word and gives "-V" padded with spaces.
    fcbs = get_string(FarPtr{0x5C, self}, 12) + get_string(FarPtr{0x6C, self}, 12);
    env = get_string(FarPtr{0, word(self, psp::kPspEnvironment)}, 25);
    parent = word(self, psp::kPspParent);
    return 3;
  });
  // The program is named twice: by its path on the host and by the DOS path that ends up behind
  // the environment.
  const pc::LaunchResult r = dos.start_program(launcher, (dir.path() / "KEL_EM.EXE").string(),
                                               "C:\\KEL_EM.EXE", " -v kel.bab", {"A=1", "B=2"});
  EXPECT_EQ(r.dos_error, 0);
  EXPECT_EQ(r.return_code, 3);
  EXPECT_EQ(tail, "\x0B -v kel.bab\r");
  EXPECT_EQ(fcbs, std::string("\0-V         \0KEL     BAB", 24));
  EXPECT_EQ(env, std::string("A=1\0B=2\0\0\1\0C:\\KEL_EM.EXE\0", 25));
  EXPECT_EQ(parent, dos.root_psp());
  // The code is both in the result and left for function 4Dh, as after an EXEC.
  EXPECT_EQ(return_code(), 3);
}

TEST_F(DosStartTest, RefusesWhatCannotStart) {
  add_program("OK.EXE", [] { return 0; });
  test_support::write_file(dir.path() / "text.txt", "");
  const std::string ok = (dir.path() / "OK.EXE").string();
  EXPECT_THROW(dos.start_program(launcher, ok, "C:\\OK.EXE", std::string(127, 'x'), {}),
               std::invalid_argument);
  // 126 characters are the limit because the PSP has 128 bytes from 80h on, and the count and the
  // carriage return take two of them.
  EXPECT_EQ(dos.start_program(launcher, ok, "C:\\OK.EXE", std::string(126, 'x'), {}).dos_error, 0);
  // A missing file is reported as a bad format here, whereas EXEC answers file not found.
  EXPECT_EQ(
      dos.start_program(launcher, (dir.path() / "no.exe").string(), "C:\\NO.EXE", "", {}).dos_error,
      pc::dos::kErrorBadFormat);
  EXPECT_EQ(dos.start_program(launcher, (dir.path() / "text.txt").string(), "C:\\TEXT.TXT", "", {})
                .dos_error,
            pc::dos::kErrorBadFormat);
  // Only the start with 126 characters got as far as the launcher.
  EXPECT_EQ(launcher.runs, 1);
}

}  // namespace

namespace {

SYS_INTERRUPT_HANDLER(child_hook) {
  // The value lets the child see in AX that its handler really ran.
  frame.ax = 0x1234;
}

// A parent that starts children without end, each of which hooks a vector
// and puts it back: the routine segment does not fill up, and the table
// keeps to the few slots in use at a time.
TEST_F(DosExecTest, ManyChildrenThatHookAVectorReuseTheirRoutineSlots) {
  add_program("HOOKER.EXE", [] {
    // Function 35h returns the old vector in ES:BX, while function 25h takes one in DS:DX, hence
    // the change of registers when it is put back below.
    const Regs old = dos_call(0x35, Regs{.ax = 0x3560});
    const sys::FarPtr hook = sys::entry_address(&child_hook);
    Regs set;
    set.ax = 0x2560;
    set.ds = hook.seg;
    set.dx = hook.off;
    dos_call(0x25, set);
    Regs r;
    sys::int86(0x60, r);
    set.ds = old.es;
    set.dx = old.bx;
    dos_call(0x25, set);
    return r.ax == 0x1234 ? 0 : 1;
  });
  const size_t slots_before = m.routines().slot_count();
  // A slot lost per child would add up to 100,000 here, so even a rare leak shows in the counts
  // below.
  for (int i = 0; i < 100'000; ++i) {
    const Regs r = exec("HOOKER.EXE");
    ASSERT_FALSE(r.carry()) << "EXEC " << i;
    ASSERT_EQ(return_code() & 0xFF, 0) << "child " << i;
  }
  // One more slot than before is allowed, for the hook of the child running at the time; later
  // children must use it again.
  EXPECT_LE(m.routines().slot_count(), slots_before + 1);
  EXPECT_EQ(m.routines().live_count(), slots_before);
}

// A marker a program writes into its own memory, or a slot's marker copied to
// another slot, leads nowhere: only a routine's own slot runs it.
TEST_F(DosExecTest, AForgedRoutineMarkerLeadsNowhere) {
  add_program("FORGER.EXE", [] {
    const sys::FarPtr dos_entry = sys::vector_of(0x21);
    const sys::FarPtr forged = sys::far_ptr(0x3000, 0x10);
    // The four bytes at the INT 21h entry are copied as they are, so the forged marker differs
    // from the real one only in its address.
    for (uint16_t i = 0; i < 4; ++i) sys::poke8(forged.plus(i), sys::peek8(dos_entry.plus(i)));
    Regs r;
    r.ah() = 0x30;
    sys::call_interrupt_handler(forged, r);
    return 0;
  });
  exec("FORGER.EXE");
  // The body returns 0 if the call comes back, so FFh shows that the child was ended before that.
  EXPECT_EQ(return_code() & 0xFF, 0xFF) << "the forged marker ran DOS";
}

}  // namespace
