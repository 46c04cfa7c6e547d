// The BIOS video service (INT 10h): its functions by their number in AH,
// the values that select their variants, and the video modes the programs
// use.
#pragma once

#include <cstdint>

namespace api {

enum VideoFunction : uint8_t {
  kVideoSetMode = 0x00,
  kVideoSetCursorShape = 0x01,
  kVideoSetCursorPosition = 0x02,
  kVideoReadCursor = 0x03,
  kVideoReadLightPen = 0x04,
  kVideoSelectPage = 0x05,
  kVideoScrollUp = 0x06,  // AL = 0 lines clears the rectangle instead
  kVideoScrollDown = 0x07,
  kVideoReadCharacter = 0x08,
  kVideoWriteCharacterAndAttribute = 0x09,
  kVideoWriteCharacter = 0x0A,
  kVideoColourPalette = 0x0B,
  kVideoWritePixel = 0x0C,  // bit 7 of AL exclusive-ors the colour into the pixel
  kVideoReadPixel = 0x0D,
  kVideoTeletype = 0x0E,
  kVideoGetMode = 0x0F,  // AL the mode, AH the columns, BH the page
  kVideoPaletteRegisters = 0x10,
  kVideoAlternateSelect = 0x12,
};

// BH of function 0Bh.
enum ColourPaletteId : uint8_t {
  kPaletteBackground = 0x00,  // BL: the background and border colour
  kPaletteSet = 0x01,         // BL: which of the two four-colour palettes
};

// AL of function 10h.
enum PaletteRegistersSubfunction : uint8_t {
  kSetPaletteRegister = 0x00,  // register BL to BH
  kSetBorderColour = 0x01,     // the overscan register to BH
};

// BL of function 12h. Only an EGA-class BIOS answers it, and then changes CX.
constexpr uint8_t kEgaInformation = 0x10;

enum VideoMode : uint8_t {
  kVideoMode320x200x4 = 0x04,
  kVideoModeMonochromeText = 0x07,  // the mode of a Hercules card, whose graphics the BIOS lacks
  kVideoMode320x200x16 = 0x0D,
};

}  // namespace api
