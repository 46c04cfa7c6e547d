#include "pc/input/key_table.h"

#include "pc/input/key_codes.h"

namespace pc {

namespace {

// Function keys change the scan code with the shift state (F1 3Bh, Shift+F1
// 54h, Ctrl+F1 5Eh, Alt+F1 68h); Alt with the top row gives 78h-83h; Ctrl
// with a cursor key gives its own code. Letters appear here in the case the
// state gives before Caps Lock is applied.
constexpr KeyCodes kTable[] = {
    {0x011B, 0x011B, 0x011B, kNoCode},     // 01h Esc
    {0x0231, 0x0221, kNoCode, 0x7800},     // 02h 1
    {0x0332, 0x0340, 0x0300, 0x7900},      // 03h 2
    {0x0433, 0x0423, kNoCode, 0x7A00},     // 04h 3
    {0x0534, 0x0524, kNoCode, 0x7B00},     // 05h 4
    {0x0635, 0x0625, kNoCode, 0x7C00},     // 06h 5
    {0x0736, 0x075E, 0x071E, 0x7D00},      // 07h 6
    {0x0837, 0x0826, kNoCode, 0x7E00},     // 08h 7
    {0x0938, 0x092A, kNoCode, 0x7F00},     // 09h 8
    {0x0A39, 0x0A28, kNoCode, 0x8000},     // 0Ah 9
    {0x0B30, 0x0B29, kNoCode, 0x8100},     // 0Bh 0
    {0x0C2D, 0x0C5F, 0x0C1F, 0x8200},      // 0Ch -
    {0x0D3D, 0x0D2B, kNoCode, 0x8300},     // 0Dh =
    {0x0E08, 0x0E08, 0x0E7F, kNoCode},     // 0Eh Backspace
    {0x0F09, 0x0F00, kNoCode, kNoCode},    // 0Fh Tab
    {0x1071, 0x1051, 0x1011, 0x1000},      // 10h Q
    {0x1177, 0x1157, 0x1117, 0x1100},      // 11h W
    {0x1265, 0x1245, 0x1205, 0x1200},      // 12h E
    {0x1372, 0x1352, 0x1312, 0x1300},      // 13h R
    {0x1474, 0x1454, 0x1414, 0x1400},      // 14h T
    {0x1579, 0x1559, 0x1519, 0x1500},      // 15h Y
    {0x1675, 0x1655, 0x1615, 0x1600},      // 16h U
    {0x1769, 0x1749, 0x1709, 0x1700},      // 17h I
    {0x186F, 0x184F, 0x180F, 0x1800},      // 18h O
    {0x1970, 0x1950, 0x1910, 0x1900},      // 19h P
    {0x1A5B, 0x1A7B, 0x1A1B, kNoCode},     // 1Ah [ {
    {0x1B5D, 0x1B7D, 0x1B1D, kNoCode},     // 1Bh ] }
    {0x1C0D, 0x1C0D, 0x1C0A, kNoCode},     // 1Ch Enter
    {kNoCode, kNoCode, kNoCode, kNoCode},  // 1Dh Ctrl
    {0x1E61, 0x1E41, 0x1E01, 0x1E00},      // 1Eh A
    {0x1F73, 0x1F53, 0x1F13, 0x1F00},      // 1Fh S
    {0x2064, 0x2044, 0x2004, 0x2000},      // 20h D
    {0x2166, 0x2146, 0x2106, 0x2100},      // 21h F
    {0x2267, 0x2247, 0x2207, 0x2200},      // 22h G
    {0x2368, 0x2348, 0x2308, 0x2300},      // 23h H
    {0x246A, 0x244A, 0x240A, 0x2400},      // 24h J
    {0x256B, 0x254B, 0x250B, 0x2500},      // 25h K
    {0x266C, 0x264C, 0x260C, 0x2600},      // 26h L
    {0x273B, 0x273A, kNoCode, kNoCode},    // 27h ; :
    {0x2827, 0x2822, kNoCode, kNoCode},    // 28h ' "
    {0x2960, 0x297E, kNoCode, kNoCode},    // 29h ` ~
    {kNoCode, kNoCode, kNoCode, kNoCode},  // 2Ah left Shift
    {0x2B5C, 0x2B7C, 0x2B1C, kNoCode},     // 2Bh \ |
    {0x2C7A, 0x2C5A, 0x2C1A, 0x2C00},      // 2Ch Z
    {0x2D78, 0x2D58, 0x2D18, 0x2D00},      // 2Dh X
    {0x2E63, 0x2E43, 0x2E03, 0x2E00},      // 2Eh C
    {0x2F76, 0x2F56, 0x2F16, 0x2F00},      // 2Fh V
    {0x3062, 0x3042, 0x3002, 0x3000},      // 30h B
    {0x316E, 0x314E, 0x310E, 0x3100},      // 31h N
    {0x326D, 0x324D, 0x320D, 0x3200},      // 32h M
    {0x332C, 0x333C, kNoCode, kNoCode},    // 33h , <
    {0x342E, 0x343E, kNoCode, kNoCode},    // 34h . >
    {0x352F, 0x353F, kNoCode, kNoCode},    // 35h / ?
    {kNoCode, kNoCode, kNoCode, kNoCode},  // 36h right Shift
    {0x372A, kNoCode, 0x7200, kNoCode},    // 37h PrtSc *
    {kNoCode, kNoCode, kNoCode, kNoCode},  // 38h Alt
    {0x3920, 0x3920, 0x3920, 0x3920},      // 39h Space
    {kNoCode, kNoCode, kNoCode, kNoCode},  // 3Ah Caps Lock
    {0x3B00, 0x5400, 0x5E00, 0x6800},      // 3Bh F1
    {0x3C00, 0x5500, 0x5F00, 0x6900},      // 3Ch F2
    {0x3D00, 0x5600, 0x6000, 0x6A00},      // 3Dh F3
    {0x3E00, 0x5700, 0x6100, 0x6B00},      // 3Eh F4
    {0x3F00, 0x5800, 0x6200, 0x6C00},      // 3Fh F5
    {0x4000, 0x5900, 0x6300, 0x6D00},      // 40h F6
    {0x4100, 0x5A00, 0x6400, 0x6E00},      // 41h F7
    {0x4200, 0x5B00, 0x6500, 0x6F00},      // 42h F8
    {0x4300, 0x5C00, 0x6600, 0x7000},      // 43h F9
    {0x4400, 0x5D00, 0x6700, 0x7100},      // 44h F10
    {kNoCode, kNoCode, kNoCode, kNoCode},  // 45h Num Lock
    {kNoCode, kNoCode, kNoCode, kNoCode},  // 46h Scroll Lock
    {0x4700, 0x4737, 0x7700, kNoCode},     // 47h Home 7
    {0x4800, 0x4838, kNoCode, kNoCode},    // 48h Up 8
    {0x4900, 0x4939, 0x8400, kNoCode},     // 49h PgUp 9
    {0x4A2D, 0x4A2D, kNoCode, kNoCode},    // 4Ah keypad -
    {0x4B00, 0x4B34, 0x7300, kNoCode},     // 4Bh Left 4
    {kNoCode, 0x4C35, kNoCode, kNoCode},   // 4Ch keypad 5
    {0x4D00, 0x4D36, 0x7400, kNoCode},     // 4Dh Right 6
    {0x4E2B, 0x4E2B, kNoCode, kNoCode},    // 4Eh keypad +
    {0x4F00, 0x4F31, 0x7500, kNoCode},     // 4Fh End 1
    {0x5000, 0x5032, kNoCode, kNoCode},    // 50h Down 2
    {0x5100, 0x5133, 0x7600, kNoCode},     // 51h PgDn 3
    {0x5200, 0x5230, kNoCode, kNoCode},    // 52h Ins 0
    {0x5300, 0x532E, kNoCode, kNoCode},    // 53h Del .
};
static_assert(sizeof kTable / sizeof kTable[0] == key::kLastOf83);

}  // namespace

const KeyCodes* key_codes(uint8_t make_code) {
  if (make_code < key::kEsc || make_code > key::kLastOf83) return nullptr;
  return &kTable[make_code - 1];
}

}  // namespace pc
