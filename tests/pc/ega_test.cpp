// The EGA and VGA as a program drives them: the graphics controller's write
// and read modes on the planes at A000h, the latches, the map mask, the
// attribute controller's palette and the picture of modes 0Dh and 3.
#include "pc/video/ega.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "pc/runtime/program_runtime.h"
#include "pc/video/picture.h"
#include "pc/video/video_adapter.h"
#include "sys/machine.h"

namespace {

// Checks the emulated planar video hardware from outside: programs the ports, writes through
// A000h, then compares plane bytes, pixels or rendered pictures with values worked out by hand.
// Most plane tests share a fixture that builds a fresh machine in mode 0Dh, with helpers that
// reach the planes through the same ports and memory a program uses. Those helpers therefore
// depend on register state: the fills need write mode 0 and an unrotated, uncombined data byte,
// and a read-back needs read mode 0. Reading A000h also reloads the latches, so the order of reads
// and writes is part of what is tested. Picture tests run on both the EGA and the VGA.
constexpr uint32_t kA000 = 0xA0000;
constexpr uint16_t kSequencerIndex = 0x3C4;
constexpr uint16_t kSequencerData = 0x3C5;
constexpr uint16_t kGcIndex = 0x3CE;
constexpr uint16_t kGcData = 0x3CF;
// One port takes both index and data in turn; reading the input status port makes the next write
// an index again.
constexpr uint16_t kAttribute = 0x3C0;
constexpr uint16_t kInputStatus = 0x3DA;

// Graphics controller registers.
constexpr uint8_t kSetReset = 0;
constexpr uint8_t kEnableSetReset = 1;
// Used in read mode 1, where a read returns one bit per pixel, set where the colour matches.
constexpr uint8_t kColourCompare = 2;
// Bits 0-2 rotate the data byte right; bits 3-4 choose how it combines with the latches: replace,
// AND, OR, XOR.
constexpr uint8_t kDataRotate = 3;
constexpr uint8_t kReadMap = 4;
// Bits 0-1 are the write mode, bit 3 the read mode, so 08h is write mode 0 with read mode 1.
constexpr uint8_t kMode = 5;
// A 1 bit means the plane is compared, a 0 bit that it is ignored, the reverse of what the name
// suggests.
constexpr uint8_t kDontCare = 7;
// A 1 bit lets the new data through; a 0 bit takes that pixel from the latches, whatever they last
// loaded.
constexpr uint8_t kBitMask = 8;

// The sixteen colours of a 200-line display, written out here once more.
constexpr std::array<uint32_t, 16> kColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

class EgaTest : public ::testing::Test {
 protected:
  // Besides clearing the planes, the mode set gives the default registers that the fill helpers
  // count on.
  void SetUp() override { m.video().set_mode(0x0D, true); }

  // Leaves the index port at the register just written, so a later read of the data port returns
  // that register.
  void gc(uint8_t index, uint8_t value) {
    m.io().write8(kGcIndex, index);
    m.io().write8(kGcData, value);
  }
  // Sequencer register 2 holds one bit per plane; it stays selected afterwards, which lets a test
  // read the mask back directly.
  void map_mask(uint8_t value) {
    m.io().write8(kSequencerIndex, 2);
    m.io().write8(kSequencerData, value);
  }
  // Works in read mode 0, where the read map picks the plane. The read loads the latches from this
  // offset, so a test that cares about the latches must load them after calling this.
  uint8_t plane_byte(int plane, uint32_t offset) {
    gc(kReadMap, uint8_t(plane));
    return m.memory().read8(kA000 + offset);
  }
  // Puts four given bytes into the four planes at an offset, one plane at a time.
  void fill_planes(uint32_t offset, const std::array<uint8_t, 4>& bytes) {
    for (int p = 0; p < 4; ++p) {
      // One plane per write: plane 2 gives mask 04h. The byte arrives unchanged only with write
      // mode 0, bit mask FFh, set/reset disabled and no rotate or function, so tests restore these
      // before filling again.
      map_mask(uint8_t(1 << p));
      m.memory().write8(kA000 + offset, bytes[size_t(p)]);
    }
    // Leaves all four planes enabled, so a test wanting fewer must set its map mask after the
    // fill.
    map_mask(0x0F);
  }
  std::array<uint8_t, 4> planes(uint32_t offset) {
    std::array<uint8_t, 4> out{};
    for (int p = 0; p < 4; ++p) out[size_t(p)] = plane_byte(p, offset);
    // Puts the read map back to plane 0; the latches keep the four bytes of this offset.
    gc(kReadMap, 0);
    return out;
  }
  // The colour of pixel k (0 = leftmost) of the byte at offset, from the planes.
  uint8_t pixel(uint32_t offset, int k) {
    const std::array<uint8_t, 4> p = planes(offset);
    uint8_t colour = 0;
    // Plane i supplies bit i of the colour. With planes 11h, 22h, 44h, 88h and k = 0, bit 7 is set
    // in plane 3 alone, giving colour 8.
    for (int i = 0; i < 4; ++i) colour = uint8_t(colour | (((p[size_t(i)] >> (7 - k)) & 1) << i));
    return colour;
  }
  // Set/reset fill: every pixel of the byte at offset becomes `colour`.
  void fill_colour(uint32_t offset, uint8_t colour) {
    gc(kSetReset, colour);
    // Set/reset now drives all four planes, so each gets FFh or 00h from its bit of the colour.
    gc(kEnableSetReset, 0x0F);
    gc(kBitMask, 0xFF);
    (void)m.memory().read8(kA000 + offset);
    // The value is arbitrary, because no plane takes the data byte while set/reset is enabled on
    // all of them.
    m.memory().write8(kA000 + offset, 0x5A);
    // Set/reset keeps the colour but has no effect once disabled, so later writes use their data
    // byte again. The bit mask stays at FFh.
    gc(kEnableSetReset, 0);
  }

  pc::Machine m{{.adapter = pc::AdapterKind::kEga}};
};

// The host's group routine: two writes show a forme byte in fg on bg.
TEST_F(EgaTest, TwoWriteGroupShowsForegroundOnSetBitsAndBackgroundElsewhere) {
  struct Case {
    uint8_t fg, bg, forme;
  };
  const Case cases[] = {{0x0F, 0x00, 0xA5}, {0x00, 0x0F, 0xA5}, {0x06, 0x09, 0x3C},
                        {0x05, 0x05, 0x81}, {0x0C, 0x03, 0x00}, {0x01, 0x0E, 0xFF},
                        {0x0A, 0x0B, 0x69}};
  const uint32_t offset = 40 * 17 + 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "fg " << int(c.fg) << " bg " << int(c.bg));
    fill_planes(offset, {0x3C, 0xC3, 0x55, 0xAA});  // something to overwrite
    fill_planes(offset + 1, {0xFF, 0x00, 0xF0, 0x0F});
    (void)m.memory().read8(kA000 + offset + 1);  // latches hold other bytes: no write may use them

    gc(kDataRotate, 0);
    gc(kMode, 0);
    // Planes where fg and bg agree come from set/reset; the others take the forme byte. For fg 06h
    // and bg 09h every plane differs, the value is F0h, and planes 0-3 all receive the forme 3Ch.
    gc(kEnableSetReset, uint8_t(~(c.fg ^ c.bg)));
    // Where the two colours agree, the AND is their common bit, so those planes are already final
    // after the first write.
    gc(kSetReset, uint8_t(c.fg & c.bg));
    gc(kBitMask, 0xFF);
    map_mask(0xFF);
    m.memory().write8(kA000 + offset, c.forme);
    // Planes that are 0 in fg and 1 in bg need the inverted forme. For 06h on 09h the mask is 09h:
    // planes 0 and 3 become C3h, so set pixels show 6 and clear ones 9. With fg equal to bg the
    // mask is 0 and nothing is written.
    map_mask(uint8_t(~c.fg & c.bg));
    m.memory().write8(kA000 + offset, uint8_t(~c.forme));
    // Without this the next case's fill_planes would write set/reset values instead of its bytes.
    gc(kEnableSetReset, 0);
    map_mask(0xFF);

    for (int k = 0; k < 8; ++k) {
      const bool set = (c.forme >> (7 - k)) & 1;
      EXPECT_EQ(pixel(offset, k), set ? c.fg : c.bg) << "pixel " << k;
      EXPECT_EQ(m.video().read_pixel(uint16_t(3 * 8 + k), 17), set ? c.fg : c.bg);
    }
  }
}

TEST_F(EgaTest, LatchCopyMovesAllFourPlanes) {
  struct Case {
    const char* how;
    uint8_t mode, bit_mask;
  };
  // Bit mask 00h takes all eight bits from the latches in write mode 0; write mode 1 copies the
  // latches whatever the bit mask, hence FFh there.
  const Case cases[] = {{"bit mask 00h", 0x00, 0x00}, {"write mode 1", 0x01, 0xFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const std::array<uint8_t, 4> source = {0x12, 0x34, 0x56, 0x78};
    fill_planes(100, source);
    fill_planes(5000, {0xFF, 0xFF, 0xFF, 0xFF});
    gc(kMode, c.mode);
    gc(kBitMask, c.bit_mask);
    (void)m.memory().read8(kA000 + 100);
    m.memory().write8(kA000 + 5000, 0x00);  // the data byte plays no part
    // The next case fills the planes again, which needs write mode 0 and a full bit mask.
    gc(kMode, 0);
    gc(kBitMask, 0xFF);
    EXPECT_EQ(planes(5000), source);
    EXPECT_EQ(planes(100), source);
  }
}

TEST_F(EgaTest, LatchCopyHonoursTheMapMask) {
  fill_planes(10, {0x11, 0x22, 0x33, 0x44});
  fill_planes(20, {0xA0, 0xA1, 0xA2, 0xA3});
  gc(kBitMask, 0x00);
  (void)m.memory().read8(kA000 + 10);
  map_mask(0x06);
  m.memory().write8(kA000 + 20, 0);
  // Planes 1 and 2 receive latch bytes 22h and 33h; planes 0 and 3 are masked off and keep their
  // old A0h and A3h.
  EXPECT_EQ(planes(20), (std::array<uint8_t, 4>{0xA0, 0x22, 0x33, 0xA3}));
}

// A block move inside the planes (REP MOVSB, as a scroll does) must give
// what the same move byte by byte gives: planes and latches alike, in every
// register set-up, overlapping or not.
TEST(EgaBlockMove, GivesWhatByteByByteMovesGive) {
  struct Case {
    const char* how;
    uint8_t mode, bit_mask, map_mask, enable_set_reset;
    // Offsets within segment A000h and a length in bytes. With to = 103 and from = 100 the source
    // is overwritten as the move goes on, so bytes 100-102 repeat through the destination.
    uint16_t to, from, count;
  };
  const Case cases[] = {
      {"latch copy down, bit mask 00h", 0x00, 0x00, 0x0F, 0x00, 0, 320, 7680},
      {"write mode 1 down", 0x01, 0xFF, 0x0F, 0x00, 40, 80, 2000},
      {"latch copy, some planes", 0x00, 0x00, 0x05, 0x00, 0, 320, 640},
      {"latch copy with set/reset on every plane", 0x00, 0x00, 0x0F, 0x0F, 0, 40, 2000},
      {"write mode 2, bit mask 00h, some planes", 0x02, 0x00, 0x0A, 0x00, 100, 900, 300},
      {"latch copy up over itself repeats", 0x00, 0x00, 0x0F, 0x00, 103, 100, 50},
      {"set/reset fill in place", 0x00, 0xFF, 0x0F, 0x0F, 640, 640, 320},
      {"set/reset fill, some bits and planes, from elsewhere", 0x00, 0x3C, 0x06, 0x0F, 200, 1200,
       500},
      {"set/reset fill up over itself", 0x00, 0xF0, 0x0F, 0x0F, 105, 100, 60},
      {"read mode 1, the compare bits written", 0x08, 0xFF, 0x0F, 0x00, 30, 3000, 400},
      {"plain writes of the bytes read", 0x00, 0xFF, 0x0F, 0x00, 10, 2000, 700},
      {"up to the end of the planes", 0x01, 0xFF, 0x0F, 0x00, 0xFF00, 0xFE00, 0x100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    pc::Machine block({.adapter = pc::AdapterKind::kEga});
    pc::Machine bytes({.adapter = pc::AdapterKind::kEga});
    for (pc::Machine* m : {&block, &bytes}) {
      m->video().set_mode(0x0D, true);
      // Both machines are seeded directly, past the registers and latches, so the pattern does not
      // depend on any write mode.
      auto& planes = const_cast<pc::EgaPlanes&>(static_cast<pc::EgaAdapter&>(m->video()).planes());
      for (uint32_t i = 0; i < pc::EgaPlanes::kPlaneSize; ++i) {
        // The product wraps modulo 2^32, and the odd multiplier keeps the values of different
        // offsets distinct, so a byte taken from the wrong place shows up.
        planes.set_planes_at(i, i * 2654435761u);
      }
      // A word write puts the low byte in the index port and the high byte in the data port beside
      // it.
      m->io().write16(kGcIndex, uint16_t(c.mode << 8 | kMode));
      m->io().write16(kGcIndex, uint16_t(c.bit_mask << 8 | kBitMask));
      // Colour 9 goes into set/reset for every case but shows only where the case enables
      // set/reset.
      m->io().write16(kGcIndex, uint16_t(0x09 << 8 | kSetReset));
      m->io().write16(kGcIndex, uint16_t(c.enable_set_reset << 8 | kEnableSetReset));
      m->io().write16(kSequencerIndex, uint16_t(c.map_mask << 8 | 2));
    }
    block.copy(sys::far_ptr(0xA000, c.to), sys::far_ptr(0xA000, c.from), c.count);
    // The reference result. Going upwards one byte at a time matters when the ranges overlap, and
    // each read reloads the latches that the following write may use.
    for (uint32_t i = 0; i < c.count; ++i) {
      bytes.memory().write8(kA000 + c.to + i, bytes.memory().read8(kA000 + c.from + i));
    }
    const auto& a = static_cast<pc::EgaAdapter&>(block.video()).planes();
    const auto& b = static_cast<pc::EgaAdapter&>(bytes.video()).planes();
    int differing = 0;
    for (uint32_t i = 0; i < pc::EgaPlanes::kPlaneSize; ++i) {
      differing += a.planes_at(i) != b.planes_at(i);
    }
    EXPECT_EQ(differing, 0);
    // The latches must end as the last single read left them, or the program's next masked write
    // would differ.
    EXPECT_EQ(a.latches(), b.latches());
  }
}

// The index/data pairs are written by plain stores wherever the write comes
// from: a program's OUT and the machine's own port calls leave the same
// registers, and indices beyond the registers still reach the adapter, which
// logs them once.
TEST(EgaRegisterPorts, ProgramWritesAndMachineWritesAgree) {
  pc::Machine from_program({.adapter = pc::AdapterKind::kEga});
  pc::Machine from_machine({.adapter = pc::AdapterKind::kEga});
  std::vector<std::string> lines;
  from_program.log().set_sink([&](const std::string& line) { lines.push_back(line); });
  pc::ProgramRuntime(from_program)
      .run_function(
          "register writes",
          [] {
            // Low byte 08h selects the bit mask, high byte 5Ah is its value.
            sys::out16(kGcIndex, 0x5A08);
            sys::out8(kGcIndex, kDataRotate);
            sys::out8(kGcData, 0x18);
            sys::out16(kSequencerIndex, 0x0602);
            sys::out16(kGcIndex, 0x770C);   // register 12 does not exist
            sys::out8(kSequencerIndex, 6);  // nor does sequencer register 6
            sys::out8(kSequencerData, 0x33);
            // Words whose pair is not an index and its data port: two bytes.
            sys::out8(kGcIndex, kSetReset);
            // The low byte 03h goes to the data port, so set/reset becomes 3; the high byte goes
            // to the next port up, 3D0h.
            sys::out16(kGcData, 0x0003);
            // Here the high byte, 01h, lands on the index port and selects enable set/reset for
            // the 0Ch that follows.
            sys::out16(kGcIndex - 1, uint16_t(kEnableSetReset << 8));
            sys::out8(kGcData, 0x0C);
            // Leaves the bit mask selected, so the read of the data port below must return 5Ah.
            sys::out8(kGcIndex, kBitMask);
            return 0;
          },
          0x1000, 0x1010, 16);
  // The same writes from the machine's side, without the two to registers that do not exist.
  from_machine.io().write16(kGcIndex, 0x5A08);
  from_machine.io().write8(kGcIndex, kDataRotate);
  from_machine.io().write8(kGcData, 0x18);
  from_machine.io().write16(kSequencerIndex, 0x0602);
  from_machine.io().write8(kGcIndex, kSetReset);
  from_machine.io().write16(kGcData, 0x0003);
  from_machine.io().write16(kGcIndex - 1, uint16_t(kEnableSetReset << 8));
  from_machine.io().write8(kGcData, 0x0C);
  from_machine.io().write8(kGcIndex, kBitMask);
  for (pc::Machine* m : {&from_program, &from_machine}) {
    const auto& planes = static_cast<pc::EgaAdapter&>(m->video()).planes();
    EXPECT_EQ(planes.register_value(kBitMask), 0x5A);
    EXPECT_EQ(planes.register_value(kDataRotate), 0x18);
    EXPECT_EQ(planes.register_value(kSetReset), 0x03);
    EXPECT_EQ(planes.register_value(kEnableSetReset), 0x0C);
    // Also shows that the 33h sent to sequencer register 6 did not land in the map mask.
    EXPECT_EQ(planes.map_mask(), 0x06);
    EXPECT_EQ(m->io().read8(kGcData), 0x5A);
  }
  // The last sequencer index on this machine came from the word 0602h, whose low byte is 2.
  EXPECT_EQ(from_machine.io().read8(kSequencerIndex), 2);
  const auto logged = [&](const char* text) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  // Matches by substring and demands exactly one line, so both silence and repetition fail.
  EXPECT_EQ(logged("graphics controller register 12"), 1);
  EXPECT_EQ(logged("sequencer register 6"), 1);
}

TEST_F(EgaTest, SetResetFillGivesEveryPixelTheColour) {
  for (uint8_t colour : {0x00, 0x05, 0x0A, 0x0F, 0x08}) {
    SCOPED_TRACE(int(colour));
    // Every plane starts with both 0 and 1 bits, so the fill has to clear bits as well as set
    // them.
    fill_planes(321, {0x0F, 0xF0, 0x33, 0xCC});
    fill_colour(321, colour);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(pixel(321, k), colour);
  }
}

TEST_F(EgaTest, EnableSetResetOnSomePlanesTakesTheDataByteOnTheOthers) {
  gc(kSetReset, 0x05);        // planes 0 and 2 set ...
  gc(kEnableSetReset, 0x03);  // ... but only planes 0 and 1 from set/reset
  m.memory().write8(kA000 + 7, 0x96);
  // Plane 0 is set to FFh and plane 1 to 00h by set/reset. Plane 2 takes 96h although its
  // set/reset bit is 1, because that bit is not enabled.
  EXPECT_EQ(planes(7), (std::array<uint8_t, 4>{0xFF, 0x00, 0x96, 0x96}));
}

TEST_F(EgaTest, WriteMode2WithBitMaskSetsOnePixelAndKeepsItsNeighbours) {
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    fill_colour(800, 0x03);
    gc(kMode, 2);
    // Pixel 0 is bit 7, so k = 2 gives mask 20h. The read that follows loads colour 3 into the
    // latches, which supply the other seven pixels.
    gc(kBitMask, uint8_t(0x80 >> k));
    (void)m.memory().read8(kA000 + 800);
    m.memory().write8(kA000 + 800, 0xFC);  // only the low nibble is a colour
    gc(kMode, 0);
    gc(kBitMask, 0xFF);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(pixel(800, i), i == k ? 0x0C : 0x03) << "pixel " << i;
  }
}

TEST_F(EgaTest, WriteWithoutReadingFirstTakesUnmaskedBitsFromOldLatches) {
  fill_colour(50, 0x0F);
  fill_colour(60, 0x00);
  (void)m.memory().read8(kA000 + 60);  // latches: colour 0
  gc(kMode, 2);
  gc(kBitMask, 0x01);
  m.memory().write8(kA000 + 50, 0x09);
  gc(kMode, 0);
  gc(kBitMask, 0xFF);
  EXPECT_EQ(pixel(50, 7), 0x09);
  // This pixel held 0Fh, but its masked-off bits came from the latches loaded at offset 60, so it
  // turns 0.
  EXPECT_EQ(pixel(50, 0), 0x00);
}

TEST_F(EgaTest, FunctionsCombineDataWithTheLatches) {
  struct Case {
    uint8_t rotate_register;
    uint8_t expected;
  };
  // Latch byte CCh in every plane, data AAh (or 55h rotated by one).
  const Case cases[] = {{0x00, 0xAA}, {0x08, 0x88}, {0x10, 0xEE}, {0x18, 0x66}, {0x01, 0xAA}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.rotate_register));
    fill_planes(400, {0xCC, 0xCC, 0xCC, 0xCC});
    gc(kDataRotate, c.rotate_register);
    (void)m.memory().read8(kA000 + 400);
    m.memory().write8(kA000 + 400, (c.rotate_register & 7) ? 0x55 : 0xAA);
    gc(kDataRotate, 0);
    EXPECT_EQ(planes(400),
              (std::array<uint8_t, 4>{c.expected, c.expected, c.expected, c.expected}));
  }
}

TEST_F(EgaTest, XorFunctionInvertsOnePixel) {
  fill_colour(1234, 0x06);
  // The XOR flips all four planes where the data is 1, so colour 6 becomes 6 ^ 0Fh = 9. The bit
  // mask confines this to bit 4, and the latches hold the neighbours at 6.
  gc(kDataRotate, 0x18);
  gc(kBitMask, 0x10);  // pixel 3
  (void)m.memory().read8(kA000 + 1234);
  m.memory().write8(kA000 + 1234, 0xFF);
  gc(kDataRotate, 0);
  gc(kBitMask, 0xFF);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(pixel(1234, k), k == 3 ? 0x09 : 0x06) << k;
}

TEST_F(EgaTest, MapMaskLimitsThePlanesWritten) {
  struct Case {
    uint8_t mask;
    std::array<uint8_t, 4> expected;
  };
  const Case cases[] = {{0x05, {0xFF, 0x11, 0xFF, 0x33}},
                        {0x08, {0x00, 0x11, 0x22, 0xFF}},
                        {0xF0, {0x00, 0x11, 0x22, 0x33}},  // bits 4-7 reach no plane
                        {0x00, {0x00, 0x11, 0x22, 0x33}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mask));
    fill_planes(3000, {0x00, 0x11, 0x22, 0x33});
    map_mask(c.mask);
    m.memory().write8(kA000 + 3000, 0xFF);
    map_mask(0x0F);
    EXPECT_EQ(planes(3000), c.expected);
  }
}

TEST_F(EgaTest, ReadMode0ReturnsTheSelectedPlaneAndLoadsAllLatches) {
  fill_planes(9, {0x01, 0x02, 0x04, 0x08});
  for (int p = 0; p < 4; ++p) EXPECT_EQ(plane_byte(p, 9), 1 << p);
  gc(kReadMap, 2);
  (void)m.memory().read8(kA000 + 9);
  const auto* ega = dynamic_cast<const pc::EgaAdapter*>(&m.video());
  ASSERT_NE(ega, nullptr);
  // Plane 0 is the lowest byte of the packed latches, plane 3 the highest.
  EXPECT_EQ(ega->planes().latches(), 0x08040201u);
}

TEST_F(EgaTest, ReadMode1ComparesColours) {
  // Pixels 0-7 of colours 0, 5, 5, 13, 5, 7, 5, 0.
  fill_planes(77, {0x7E, 0x04, 0x7E, 0x10});
  gc(kMode, 0x08);
  gc(kColourCompare, 0x05);
  gc(kDontCare, 0x0F);
  // Colour 5 sits at pixels 1, 2, 4 and 6, which are bits 6, 5, 3 and 1: 40h + 20h + 08h + 02h =
  // 6Ah.
  EXPECT_EQ(m.memory().read8(kA000 + 77), 0x6A);
  gc(kDontCare, 0x07);  // plane 3 ignored: 13 matches too
  // Colour 13 differs from 5 in plane 3 alone, so pixel 3 adds 10h to the result.
  EXPECT_EQ(m.memory().read8(kA000 + 77), 0x7A);
  gc(kMode, 0);
}

TEST_F(EgaTest, RegistersReadBackThroughTheirPorts) {
  gc(kBitMask, 0x3C);
  m.io().write8(kGcIndex, kBitMask);
  EXPECT_EQ(m.io().read8(kGcData), 0x3C);
  map_mask(0x09);
  EXPECT_EQ(m.io().read8(kSequencerData), 0x09);
  // OUT DX, AX: index in AL to the index port, value in AH to the data port.
  m.io().write16(kGcIndex, 0xA508);
  EXPECT_EQ(m.io().read8(kGcIndex), kBitMask);
  EXPECT_EQ(m.io().read8(kGcData), 0xA5);
}

TEST_F(EgaTest, ModeSetRestoresTheDefaultGraphicsControllerState) {
  gc(kMode, 2);
  gc(kDataRotate, 0x18);
  gc(kBitMask, 0x01);
  gc(kEnableSetReset, 0x0F);
  gc(kSetReset, 0x0F);
  map_mask(0x01);
  // A surviving map mask of 01h would leave planes 1-3 at 0, and a surviving write mode 2 would
  // turn the nibble Ah into FFh on planes 1 and 3 and 00h on the others.
  m.video().set_mode(0x0D, true);
  // A plain write now lands in all four planes unchanged.
  m.memory().write8(kA000 + 1, 0x5A);
  EXPECT_EQ(planes(1), (std::array<uint8_t, 4>{0x5A, 0x5A, 0x5A, 0x5A}));
}

TEST_F(EgaTest, ModeSetClearsThePlanesUnlessAskedNotTo) {
  fill_colour(4000, 0x0F);
  m.video().set_mode(0x0D, false);
  EXPECT_EQ(pixel(4000, 0), 0x0F);
  m.video().set_mode(0x0D, true);
  EXPECT_EQ(pixel(4000, 0), 0x00);
}

TEST_F(EgaTest, BiosPixelCallsLeaveRegistersAndLatchesAlone) {
  fill_planes(0, {0x11, 0x22, 0x44, 0x88});
  gc(kMode, 0x01);
  gc(kBitMask, 0x0F);
  map_mask(0x0F);
  (void)m.memory().read8(kA000 + 0);  // latches of offset 0

  // From here to the write at offset 8000 nothing may read A000h memory, and so none of the plane
  // helpers may be called, or the latches under test would be replaced.
  m.video().write_pixel(100, 50, 0x0B, false);
  m.video().write_pixel(101, 50, 0x0F, false);
  // The last argument asks for XOR: 0Fh ^ 06h leaves 9.
  m.video().write_pixel(101, 50, 0x06, true);
  EXPECT_EQ(m.video().read_pixel(100, 50), 0x0B);
  EXPECT_EQ(m.video().read_pixel(101, 50), 0x09);
  EXPECT_EQ(m.video().read_pixel(102, 50), 0x00);
  EXPECT_EQ(m.video().read_pixel(320, 50), 0x00);  // off the screen
  m.video().write_pixel(0, 200, 0x0F, false);      // ignored

  m.io().write8(kGcIndex, kBitMask);
  EXPECT_EQ(m.io().read8(kGcData), 0x0F);
  m.io().write8(kGcIndex, kMode);
  EXPECT_EQ(m.io().read8(kGcData), 0x01);
  // Write mode 1 still copies the latches the program loaded.
  m.memory().write8(kA000 + 8000, 0);
  gc(kMode, 0);
  EXPECT_EQ(planes(8000), (std::array<uint8_t, 4>{0x11, 0x22, 0x44, 0x88}));
  EXPECT_EQ(pixel(50 * 40 + 12, 4), 0x0B);
}

TEST_F(EgaTest, AttributeFlipFlopAlternatesIndexAndDataAndStatusReadResetsIt) {
  pc::VideoAdapter& v = m.video();
  (void)m.io().read8(kInputStatus);
  m.io().write8(kAttribute, 0x05);
  m.io().write8(kAttribute, 0x3F);
  m.io().write8(kAttribute, 0x06);
  m.io().write8(kAttribute, 0x12);
  EXPECT_EQ(v.palette_register(5), 0x3F);
  EXPECT_EQ(v.palette_register(6), 0x12);
  m.io().write8(kAttribute, 0x07);   // an index left without its data ...
  (void)m.io().read8(kInputStatus);  // ... is forgotten here
  // Taken as an index because of the status read; otherwise 08h would have become the data of
  // register 7, which is checked below to hold its default 07h.
  m.io().write8(kAttribute, 0x08);
  m.io().write8(kAttribute, 0x2A);
  EXPECT_EQ(v.palette_register(8), 0x2A);
  EXPECT_EQ(v.palette_register(7), 0x07);
  m.io().write8(kAttribute, 0x11);  // overscan
  m.io().write8(kAttribute, 0x01);
  EXPECT_EQ(v.border(), 0x01);
  // Bit 5 is not part of the register number, so this still selects palette register 9.
  m.io().write8(kAttribute, 0x20 | 0x09);  // palette address source set
  m.io().write8(kAttribute, 0xFF);         // six bits kept
  EXPECT_EQ(v.palette_register(9), 0x3F);
}

TEST_F(EgaTest, ModeSetLoadsTheDefaultPaletteAndBorder) {
  for (uint8_t i = 0; i < 16; ++i) m.video().set_palette_register(i, 0x3F);
  m.video().set_border(0x15);
  m.video().set_mode(0x0D, true);
  // Colours 8-15 map to 10h-17h, as bit 4 is the intensity bit on a 200-line display.
  const uint8_t expected[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
  for (uint8_t i = 0; i < 16; ++i) EXPECT_EQ(m.video().palette_register(i), expected[i]) << int(i);
  EXPECT_EQ(m.video().border(), 0);
}

TEST_F(EgaTest, StatusPortTogglesSoRetraceWaitsEnd) {
  // One budget covers both waits, for bit 3 to rise and then to fall; a bit stuck either way runs
  // it to 10 and fails instead of hanging.
  int polls = 0;
  while (!(m.io().read8(kInputStatus) & 0x08) && polls < 10) ++polls;
  while ((m.io().read8(kInputStatus) & 0x08) && polls < 10) ++polls;
  EXPECT_LT(polls, 10);
}

// Mode 0Dh's picture: 320x200, line y at y * 40, the leftmost pixel in bit 7,
// each pixel through the palette and the 200-line colour rule.
class EgaPicture : public ::testing::TestWithParam<pc::AdapterKind> {
 protected:
  void SetUp() override { m.video().set_mode(0x0D, true); }
  // The parameter is set before the fixture is constructed, so a member initializer can use it.
  pc::Machine m{{.adapter = GetParam()}};
  pc::Picture picture;
};

TEST_P(EgaPicture, DefaultPaletteShowsTheSixteenColours) {
  for (uint8_t c = 0; c < 16; ++c) m.video().write_pixel(uint16_t(c * 20 + 5), 100, c, false);
  m.video().render(picture);
  ASSERT_EQ(picture.width, 320);
  ASSERT_EQ(picture.height, 200);
  for (int c = 0; c < 16; ++c) EXPECT_EQ(picture.at(c * 20 + 5, 100), kColours[size_t(c)]) << c;
  EXPECT_EQ(picture.at(6, 100), 0x000000u);
}

TEST_P(EgaPicture, PaletteValuesShowAsA200LineDisplayShowsThem) {
  struct Case {
    uint8_t value;
    uint32_t rgb;
  };
  // Bits 0-2 give blue, green and red, bit 4 intensity, and bits 3 and 5 have no effect: 2Ah shows
  // as green 2, while 38h is black plus intensity, dark grey. Value 06h gives brown, not dark
  // yellow.
  const Case cases[] = {{0x16, 0xFFFF55}, {0x0D, 0xAA00AA}, {0x00, 0x000000}, {0x3F, 0xFFFFFF},
                        {0x38, 0x555555}, {0x07, 0xAAAAAA}, {0x14, 0xFF5555}, {0x06, 0xAA5500},
                        {0x2A, 0x00AA00}, {0x11, 0x5555FF}, {0x0B, 0x00AAAA}, {0x1C, 0xFF5555}};
  m.video().write_pixel(7, 9, 5, false);
  for (const Case& c : cases) {
    // The pixel stays colour 5 in the planes; changing its palette register alone must change the
    // next picture.
    m.video().set_palette_register(5, c.value);
    m.video().render(picture);
    EXPECT_EQ(picture.at(7, 9), c.rgb) << std::hex << int(c.value);
  }
}

TEST_P(EgaPicture, PixelsComeFromTheirLineAndBit) {
  // Written as a program does, through the graphics controller.
  m.io().write8(kGcIndex, kMode);
  m.io().write8(kGcData, 2);
  m.io().write8(kGcIndex, kBitMask);
  m.io().write8(kGcData, 0x01);  // rightmost pixel of the byte
  const uint32_t offset = 199 * 40 + 39;
  (void)m.memory().read8(kA000 + offset);
  m.memory().write8(kA000 + offset, 0x0E);
  m.video().render(picture);
  EXPECT_EQ(picture.at(319, 199), 0xFFFF55u);
  EXPECT_EQ(picture.at(318, 199), 0x000000u);
  EXPECT_EQ(picture.at(319, 198), 0x000000u);
}

TEST_P(EgaPicture, DisplayStartPicksTheFirstLineShown) {
  m.video().write_pixel(0, 10, 0x0F, false);
  m.video().set_display_start(10 * 40);
  m.video().render(picture);
  EXPECT_EQ(picture.at(0, 0), 0xFFFFFFu);
  EXPECT_EQ(picture.at(0, 10), 0x000000u);
}

TEST_P(EgaPicture, ColourPlaneEnableMasksPlanesBeforeThePalette) {
  m.video().write_pixel(0, 0, 0x0F, false);
  (void)m.io().read8(kInputStatus);
  m.io().write8(kAttribute, 0x12);
  // Pixel colour 0Fh & 03h = 3, which then goes through palette register 3.
  m.io().write8(kAttribute, 0x03);
  m.video().render(picture);
  EXPECT_EQ(picture.at(0, 0), kColours[3]);
}

INSTANTIATE_TEST_SUITE_P(EgaAndVga, EgaPicture,
                         ::testing::Values(pc::AdapterKind::kEga, pc::AdapterKind::kVga));

// Text mode 3 of the EGA and VGA: colours through the palette.
TEST(EgaTextPicture, CellSizeAndPaletteColours) {
  struct Case {
    pc::AdapterKind kind;
    int width, height, cell_width, cell_height;
  };
  // Both are 80 by 25 cells: 80 * 8 by 25 * 14 on the EGA, 80 * 9 by 25 * 16 on the VGA.
  const Case cases[] = {{pc::AdapterKind::kEga, 640, 350, 8, 14},
                        {pc::AdapterKind::kVga, 720, 400, 9, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(pc::adapter_name(c.kind));
    pc::Machine m({.adapter = c.kind});
    m.video().set_mode(3, true);
    m.video().set_cursor({false, 0, 0, 0});
    // Two bytes a cell and 80 cells a row make cell 81 row 1, column 1. The low byte DBh is the
    // character; in the attribute 1Eh, 1 is the background and Eh the foreground.
    m.memory().write16(0xB8000 + 2 * 81, 0x1EDB);  // row 1 column 1: full block, yellow on blue
    m.memory().write16(0xB8000 + 2 * 82, 0x9E20);  // a space: blink bit shows a steady blue
    m.video().set_palette_register(1, 0x3F);       // blue shows as white now
    pc::Picture picture;
    m.video().render(picture);
    ASSERT_EQ(picture.width, c.width);
    ASSERT_EQ(picture.height, c.height);
    EXPECT_EQ(picture.at(c.cell_width + 3, c.cell_height + 5), 0xFFFF55u);
    // The space lights no dots, so its background, colour 1, shows through the changed palette
    // register as white.
    EXPECT_EQ(picture.at(2 * c.cell_width + 3, c.cell_height + 5), 0xFFFFFFu);
    EXPECT_EQ(picture.at(0, 0), 0x000000u);  // the cleared screen: light grey on black
  }
}

TEST(EgaModes, ModesKnownToTheBios) {
  for (pc::AdapterKind kind : {pc::AdapterKind::kEga, pc::AdapterKind::kVga}) {
    pc::Machine m({.adapter = kind});
    EXPECT_TRUE(m.video().supports_mode(3));
    EXPECT_TRUE(m.video().supports_mode(4));
    EXPECT_TRUE(m.video().supports_mode(0x0D));
    EXPECT_FALSE(m.video().supports_mode(7));
    // Refused for both adapter kinds, the VGA included.
    EXPECT_FALSE(m.video().supports_mode(0x12));
    EXPECT_EQ(m.video().kind(), kind);
  }
}

}  // namespace
