// The emulation host's services: INT 61h with the service code in AH. The
// host's dispatcher, the client binding and the client tools all name them
// from here.
#pragma once

#include <cstdint>

namespace api {

constexpr uint8_t kHostInterrupt = 0x61;

enum HostService : uint8_t {
  kServicePointColour = 0,
  kServiceSetColourMap = 1,
  kServiceWritePlaneByte = 2,
  kServiceSetColours = 3,
  kServiceCgaPalette = 4,
  kServiceDrawPoint = 5,
  kServiceSaveBlock = 6,
  kServiceSelectFormePlane = 7,
  kServiceSetAltColour = 8,
  kServiceBeep = 9,
  kServiceEnterGraphics = 10,
  kServiceReadPlaneByte = 11,
  kServiceDrawLine = 12,
  kServiceDrawBlock = 13,
  kServiceInvertGroup = 14,
  kServiceGlyphTable = 15,
  kServiceCursorLine = 16,
  kServiceAdapter = 17,
  kServiceCapsLock = 18,
  kServiceLightPenPosition = 19,
  kServiceEgaPalette = 20,
  kServiceSelectCouleurPlane = 21,
  kServiceExchangeState = 22,
  kServiceRecognise = 23,
  kServicePlayNote = 24,
  kServiceKeyWaiting = 25,
  kServicePenCharacter = 26,
  kServiceReadKey = 27,
  kServiceDefineGlyph = 28,
  kServiceLeaveGraphics = 29,
  kServiceClearCells = 30,
  kServiceLightPenButton = 31,
  kServiceHardCopy = 32,
  kServiceInvertCells = 33,
  kServiceDrawCircle = 34,
  kServicePutChar = 35,
};

// Codes from this one up reach no service.
constexpr uint8_t kServiceCount = 36;

// AL of service 10 that also hooks DOS: the writes to the first file
// created or opened afterwards are drawn as MO5 text.
constexpr uint8_t kEnterGraphicsWithDosHook = 1;

// The note parameters among service 22's selectors (CX): the octave value
// (16 the lowest .. 1 the highest), the fourth, the note length and the
// tempo, which set how service 24 sounds.
enum NoteSelector : uint8_t {
  kNoteOctave = 2,
  kNoteFourth = 3,
  kNoteLength = 4,
  kNoteTempo = 5,
};

// AL of service 32 when the printer was not ready to start (nothing
// printed); otherwise 0, or the printer status that stopped the print.
constexpr uint8_t kHardCopyNotReady = 0xFF;

// AL of service 25 when no key is waiting.
constexpr uint8_t kNoKeyWaiting = 0x00;

// AX of a service call.
constexpr uint16_t service_ax(HostService service, uint8_t al = 0) {
  return uint16_t(service << 8 | al);
}

}  // namespace api
