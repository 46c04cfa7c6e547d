// The printers: INT 17h on LPT1..LPT3, the port registers, the byte stream
// into the sink, each fault, and the file sink.
#include "pc/devices/printer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "pc/bios/printer_bios.h"
#include "pc/core/bios_data_area.h"
#include "pc/devices/file_printer_sink.h"
#include "pc/machine.h"
#include "tests/support/temp_dir.h"

namespace {

using pc::MemoryPrinterSink;
using pc::Printer;

// INT 17h takes the printer number in DX, counted from 0.
constexpr uint16_t kLpt1 = 0;
constexpr uint16_t kLpt2 = 1;  // a port with nothing on it
constexpr uint16_t kLpt3 = 2;

// With a null sink the printer gets nothing to print to and stands for an empty port. Otherwise
// the printer owns the new sink and *sink only looks into it, so it must not be used once the
// printer is gone.
std::unique_ptr<Printer> make_printer(pc::Machine& m, uint16_t base, MemoryPrinterSink** sink) {
  if (sink == nullptr) return std::make_unique<Printer>(m, base, nullptr);
  auto owned = std::make_unique<MemoryPrinterSink>();
  *sink = owned.get();
  return std::make_unique<Printer>(m, base, std::move(owned));
}

class PrinterTest : public ::testing::Test {
 protected:
  PrinterTest()
      : lpt1(make_printer(m, 0x378, &paper1)),
        lpt2(make_printer(m, 0x278, nullptr)),
        lpt3(make_printer(m, 0x3BC, &paper3)) {
    lpt1->install();
    lpt2->install();
    lpt3->install();
    bios.install();
  }

  // INT 17h; returns AH.
  uint8_t int17(uint8_t function, uint16_t printer, uint8_t al = 0) {
    sys::Regs r;
    r.ah() = function;
    r.al() = al;
    r.dx = printer;
    m.int86(0x17, r);
    return r.ah();
  }
  uint8_t send(uint16_t printer, uint8_t byte) { return int17(0x00, printer, byte); }
  uint8_t status(uint16_t printer) { return int17(0x02, printer); }
  // The length ends at the first zero byte, so the text can't hold one. A char such as \xFF
  // becomes 255 whether or not char is signed.
  static std::vector<uint8_t> bytes(const char* text) {
    return std::vector<uint8_t>(text, text + std::char_traits<char>::length(text));
  }

  // Declared first, as the printers and the BIOS are built on it.
  pc::Machine m;
  // Both pointers must stay above the printers. Members are initialised in order of declaration,
  // so further down their nullptr would overwrite what make_printer() had stored.
  MemoryPrinterSink* paper1 = nullptr;
  MemoryPrinterSink* paper3 = nullptr;
  std::unique_ptr<Printer> lpt1, lpt2, lpt3;
  pc::PrinterBios bios{m};
};

TEST_F(PrinterTest, DataAreaListsThePorts) {
  const pc::Memory& mem = m.memory();
  EXPECT_EQ(mem.raw16(pc::bda::at(0x08)), 0x378);
  EXPECT_EQ(mem.raw16(pc::bda::at(0x0A)), 0x278);
  EXPECT_EQ(mem.raw16(pc::bda::at(0x0C)), 0x3BC);
  // Bits 14 and 15 of the equipment word hold the number of printers.
  EXPECT_EQ(mem.raw16(pc::bda::at(pc::bda::kEquipment)) >> 14, 3);
  // The other equipment bits are the system BIOS's and stay.
  pc::Machine plain;
  EXPECT_EQ(mem.raw16(pc::bda::at(pc::bda::kEquipment)) & 0x3FFF,
            plain.memory().raw16(pc::bda::at(pc::bda::kEquipment)) & 0x3FFF);
}

TEST_F(PrinterTest, StatusOfEachState) {
  struct Case {
    const char* state;
    void (*set)(Printer&);
    uint8_t idle, after_send, then;
    size_t printed;
  };
  // In the INT 17h status 80h is not busy, 20h paper out, 10h selected, 08h error and 01h timed
  // out. A healthy printer gives 90h at rest, but 10h from the send itself, as it is then busy
  // with the byte just taken. B8h is 80h + 20h + 10h + 08h.
  const Case cases[] = {
      {"healthy", [](Printer&) {}, 0x90, 0x10, 0x90, 1},
      {"off line", [](Printer& p) { p.set_off_line(true); }, 0x88, 0x88, 0x88, 0},
      {"out of paper", [](Printer& p) { p.run_out_of_paper_at(1); }, 0xB8, 0xB8, 0xB8, 0},
  };
  for (const Case& c : cases) {
    pc::Machine fresh;
    MemoryPrinterSink* paper = nullptr;
    auto printer = make_printer(fresh, 0x378, &paper);
    printer->install();
    pc::PrinterBios printer_bios(fresh);
    printer_bios.install();
    c.set(*printer);
    auto call = [&](uint8_t ah, uint8_t al) {
      sys::Regs r;
      r.ah() = ah;
      r.al() = al;
      fresh.int86(0x17, r);
      return r.ah();
    };
    EXPECT_EQ(call(0x02, 0), c.idle) << c.state;
    EXPECT_EQ(call(0x00, 'A'), c.after_send) << c.state;
    EXPECT_EQ(call(0x02, 0), c.then) << c.state;
    // Initialising doesn't bring a printer back on line or give it paper.
    EXPECT_EQ(call(0x01, 0), c.then) << c.state << ", initialise";
    EXPECT_EQ(paper->bytes().size(), c.printed) << c.state;
  }
}

TEST_F(PrinterTest, AnEmptyPortFloatsAndTimesOut) {
  // With nothing driving the lines the port reads as busy, out of paper and selected. A send waits
  // for it in vain and adds the time-out bit 01h.
  EXPECT_EQ(status(kLpt2), 0x30);
  EXPECT_EQ(send(kLpt2, 'A'), 0x31);
  EXPECT_EQ(int17(0x01, kLpt2), 0x30);
  EXPECT_TRUE(paper1->bytes().empty());
  EXPECT_TRUE(paper3->bytes().empty());
}

TEST_F(PrinterTest, BytesReachTheSinkInOrder) {
  for (uint8_t b : bytes("Hello\r\n\x1B@\xFF")) {
    EXPECT_EQ(send(kLpt1, b), 0x10);
    EXPECT_EQ(status(kLpt1), 0x90);
  }
  EXPECT_EQ(send(kLpt3, 'x'), 0x10);
  EXPECT_EQ(paper1->bytes(), bytes("Hello\r\n\x1B@\xFF"));
  EXPECT_EQ(paper3->bytes(), bytes("x"));
  // Five letters, CR, LF, ESC, @ and FFh make ten; the byte sent to LPT3 is not among them.
  EXPECT_EQ(lpt1->bytes_printed(), 10u);
}

TEST_F(PrinterTest, SendingBackToBackNeedsNoStatusCall) {
  // The BIOS's own read after the strobe ends the busy time of each byte.
  for (uint8_t b : bytes("ABC")) EXPECT_EQ(send(kLpt1, b), 0x10);
  EXPECT_EQ(paper1->bytes(), bytes("ABC"));
}

TEST_F(PrinterTest, OffLinePrinterRefusesUntilBackOnLine) {
  send(kLpt1, '1');
  lpt1->set_off_line(true);
  EXPECT_EQ(send(kLpt1, '2'), 0x88);
  EXPECT_EQ(status(kLpt1), 0x88);
  lpt1->set_off_line(false);
  EXPECT_EQ(status(kLpt1), 0x90);
  EXPECT_EQ(send(kLpt1, '3'), 0x10);
  // The refused 2 is lost, not kept for later.
  EXPECT_EQ(paper1->bytes(), bytes("13"));
}

TEST_F(PrinterTest, PaperRunsOutAtTheNthByte) {
  send(kLpt1, '0');
  // Counts from this call, not from the first byte ever printed: 1 and 2 still go through and the
  // third byte is refused, although 0 was printed before.
  lpt1->run_out_of_paper_at(3);
  EXPECT_EQ(send(kLpt1, '1'), 0x10);
  EXPECT_EQ(status(kLpt1), 0x90);
  EXPECT_EQ(send(kLpt1, '2'), 0x10) << "the last byte with paper is printed";
  EXPECT_EQ(status(kLpt1), 0xB8);
  EXPECT_EQ(send(kLpt1, '3'), 0xB8);
  EXPECT_EQ(send(kLpt1, '4'), 0xB8);
  EXPECT_EQ(paper1->bytes(), bytes("012"));
  lpt1->load_paper();
  EXPECT_EQ(status(kLpt1), 0x90);
  EXPECT_EQ(send(kLpt1, '3'), 0x10);
  EXPECT_EQ(paper1->bytes(), bytes("0123"));
}

TEST_F(PrinterTest, BusyForNStatusReads) {
  lpt1->stay_busy_for(3);
  // Each status call reads the port once and uses up one of the three busy reads.
  EXPECT_EQ(status(kLpt1), 0x10);
  EXPECT_EQ(status(kLpt1), 0x10);
  EXPECT_EQ(status(kLpt1), 0x10);
  EXPECT_EQ(status(kLpt1), 0x90);
  EXPECT_EQ(status(kLpt1), 0x90);
  // Busy, the printer shows nothing of its other state.
  lpt1->set_off_line(true);
  lpt1->stay_busy_for(1);
  EXPECT_EQ(status(kLpt1), 0x10);
  EXPECT_EQ(status(kLpt1), 0x88);
}

TEST_F(PrinterTest, SendWaitsOutABusyPrinterOrTimesOut) {
  struct Case {
    uint32_t busy_reads;
    uint8_t timeout;  // 0040:0078
    uint8_t result;
    bool printed;
    uint8_t status_after;
  };
  // The rows fit a BIOS that reads the status at most as often as the time-out byte says, with 0
  // standing for 256. After 19 busy reads the twentieth finds the printer ready; with 20 none
  // does. With 25 five are left over, so the next status is still busy.
  const Case cases[] = {
      {1, 20, 0x10, true, 0x90},   {19, 20, 0x10, true, 0x90},  {20, 20, 0x11, false, 0x90},
      {25, 20, 0x11, false, 0x10}, {1, 1, 0x11, false, 0x90},   {1, 2, 0x10, true, 0x90},
      {255, 0, 0x10, true, 0x90},  {256, 0, 0x11, false, 0x90},
  };
  for (const Case& c : cases) {
    const size_t before = paper1->bytes().size();
    m.memory().bytes()[pc::bda::at(0x78)] = c.timeout;
    lpt1->stay_busy_for(c.busy_reads);
    // The time-out is widened to int because a uint8_t would print as a character.
    EXPECT_EQ(send(kLpt1, 'z'), c.result) << c.busy_reads << " " << int{c.timeout};
    EXPECT_EQ(paper1->bytes().size(), before + (c.printed ? 1 : 0)) << c.busy_reads;
    EXPECT_EQ(status(kLpt1), c.status_after) << c.busy_reads << " " << int{c.timeout};
    // In the row with 25, 20 reads go to the send and one to the status, and this drops the other
    // four before the next row.
    lpt1->stay_busy_for(0);
  }
}

// Each fault prints its bytes as a healthy printer does, then shows its state
// and takes nothing more; off line shows from the start.
TEST(PrinterFaults, ShowOnceTheirBytesArePrinted) {
  using Fault = pc::PrinterFault;
  struct Case {
    const char* name;
    Fault fault;
    uint32_t printed;      // bytes taken before the fault shows
    uint8_t showing;       // INT 17h status once it shows
    uint8_t refused_send;  // what sending another byte gives
  };
  // Off line shows at once, whatever its count of 5. Paper out gives B0h here, without the error
  // bit that run_out_of_paper_at() shows, and error gives 98h, which is 80h + 10h + 08h.
  const Case cases[] = {
      {"off line", {Fault::kOffLine, 5}, 0, 0x88, 0x88},
      {"paper out at once", {Fault::kPaperOut, 0}, 0, 0xB0, 0xB0},
      {"paper out after 3", {Fault::kPaperOut, 3}, 3, 0xB0, 0xB0},
      {"busy after 2", {Fault::kBusy, 2}, 2, 0x10, 0x11},
      {"error after 4", {Fault::kError, 4}, 4, 0x98, 0x98},
  };
  for (const Case& c : cases) {
    pc::Machine m;
    MemoryPrinterSink* paper = nullptr;
    auto printer = make_printer(m, 0x378, &paper);
    printer->install();
    pc::PrinterBios printer_bios(m);
    printer_bios.install();
    printer->set_fault(c.fault);
    auto call = [&](uint8_t ah, uint8_t al) {
      sys::Regs r;
      r.ah() = ah;
      r.al() = al;
      m.int86(0x17, r);
      return r.ah();
    };
    // Ready before each byte and accepted each time: nothing of the fault may show early.
    for (uint32_t i = 0; i < c.printed; ++i) {
      EXPECT_EQ(call(0x02, 0), 0x90) << c.name << ", byte " << i;
      EXPECT_EQ(call(0x00, uint8_t('a' + i)), 0x10) << c.name << ", byte " << i;
    }
    EXPECT_EQ(call(0x02, 0), c.showing) << c.name;
    // The busy printer gives 11h because the BIOS waits until it times out; the others are refused
    // with their plain status.
    EXPECT_EQ(call(0x00, 'z'), c.refused_send) << c.name;
    EXPECT_EQ(call(0x02, 0), c.showing) << c.name << ", for ever";
    EXPECT_EQ(paper->bytes().size(), c.printed) << c.name;
  }
}

TEST_F(PrinterTest, NoPortMeansNoChange) {
  struct Case {
    uint16_t dx;
    bool clear_lpt1_word;
  };
  // 3 and FFFFh lie past the three ports used here. The last row clears the port word of LPT1, and
  // comes last because that stays cleared.
  const Case cases[] = {{3, false}, {0xFFFF, false}, {kLpt1, true}};
  for (const Case& c : cases) {
    if (c.clear_lpt1_word) m.memory().set_raw16(pc::bda::at(0x08), 0);
    sys::Regs r;
    r.ax = 0x0041;
    r.dx = c.dx;
    m.int86(0x17, r);
    // AH comes back as it went in, so the call sets no status at all when there is no port.
    EXPECT_EQ(r.ax, 0x0041) << c.dx;
  }
  EXPECT_TRUE(paper1->bytes().empty());
}

TEST_F(PrinterTest, PortRegistersAsAProgramSeesThem) {
  m.io().write8(0x378, 0x5A);
  EXPECT_EQ(m.io().read8(0x378), 0x5A);
  EXPECT_EQ(m.io().read8(0x37A), 0xEC);  // INIT released, select in; bits 5-7 read 1
  EXPECT_EQ(m.io().read8(0x379), 0xDF);  // not busy, no ack, selected, no error
  // These values fit the INT 17h ones by keeping the top five bits and flipping 48h: 7Fh gives 78h
  // and then 30h, the status of an empty port, and DFh gives D8h and then 90h.
  EXPECT_EQ(m.io().read8(0x279), 0x7F);  // nothing on LPT2: busy, paper end, select
  // The printer takes the byte on STROBE going on, once.
  m.io().write8(0x37A, 0x0D);
  m.io().write8(0x37A, 0x0D);
  EXPECT_EQ(m.io().read8(0x37A), 0xED);
  // STROBE has to go off again, as only the change from off to on hands over a byte.
  m.io().write8(0x37A, 0x0C);
  EXPECT_EQ(paper1->bytes(), std::vector<uint8_t>{0x5A});
  // While busy it ignores a strobe; reading the status ends the busy time.
  m.io().write8(0x378, 0x5B);
  m.io().write8(0x37A, 0x0D);
  m.io().write8(0x37A, 0x0C);
  EXPECT_EQ(paper1->bytes().size(), 1u);
  // The printer is still busy with 5Ah, since no status was read after it was taken. This read
  // shows bit 7 clear and ends the busy time, so the next one shows it set.
  EXPECT_EQ(m.io().read8(0x379), 0x5F);
  EXPECT_EQ(m.io().read8(0x379), 0xDF);
  // 5Bh is still in the data register, so a new strobe is enough to print it.
  m.io().write8(0x37A, 0x0D);
  m.io().write8(0x37A, 0x0C);
  EXPECT_EQ(paper1->bytes(), (std::vector<uint8_t>{0x5A, 0x5B}));
}

class FilePrinterSinkTest : public ::testing::Test {
 protected:
  pc::Log log;
  test_support::TempDir dir{"printer_sink_test"};
};

TEST_F(FilePrinterSinkTest, AppearsWithTheFirstByteAndAppends) {
  const auto path = dir / "lpt1.prn";
  {
    pc::FilePrinterSink sink(path.string(), log);
    EXPECT_FALSE(std::filesystem::exists(path));
    sink.put('a');
    sink.put('\0');
    // Read while the sink is still open. The length of 2 is needed because a string built from the
    // bare literal would end at the zero byte.
    EXPECT_EQ(test_support::read_file(path), std::string("a\0", 2)) << "flushed at once";
  }
  // A second sink on the same path must keep what the first one wrote.
  pc::FilePrinterSink again(path.string(), log);
  again.put('b');
  EXPECT_EQ(test_support::read_file(path), std::string("a\0b", 3));
}

TEST_F(FilePrinterSinkTest, NoFileForARunThatPrintsNothing) {
  const auto path = dir / "never.prn";
  { pc::FilePrinterSink sink(path.string(), log); }
  // The sink is already destroyed here, so closing it unused must not create the file either.
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(FilePrinterSinkTest, AnUnwritablePathIsReportedOnce) {
  log.set_sink({});
  // The directory "missing" is never made, so the file can't be opened.
  pc::FilePrinterSink sink((dir / "missing" / "lpt1.prn").string(), log);
  sink.put('a');
  sink.put('b');
  // Both bytes fail, but only the first failure is logged.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("missing"), std::string::npos);
}

}  // namespace
